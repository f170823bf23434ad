#pragma once
// A machine that a shot or a blast breaks. Declared here with what the weapons use. Still lacking: the broken models, sparks, sounds and the clown's reaction.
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
