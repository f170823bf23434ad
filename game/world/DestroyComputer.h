#pragma once
// A machine that a shot or a blast breaks; the power box removes it from the computer when the box
// is destroyed. Declared here with what the weapons and the power box use. Still lacking: the
// broken models, sparks, sounds and the clown's reaction.
#include "game/framework/GameTypes.h"

namespace game {

class DestroyComputer : public Component {
public:
    void DestroySubwoofer();
    void DestroyProjector();
    void DestroyComputerBilly();
    LB_COMPONENT(DestroyComputer, lb::Component, (), (DestroySubwoofer, DestroyProjector, DestroyComputerBilly))
};

}  // namespace game
