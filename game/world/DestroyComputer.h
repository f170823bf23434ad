#pragma once
// Breaks the computer when something hits it. Declared here with what the mains power uses: the
// power box removes it when it is destroyed. Still lacking: the breaking itself.
#include "game/framework/GameTypes.h"

namespace game {

class DestroyComputer : public Component {
public:
    LB_COMPONENT(DestroyComputer, lb::Component, (), ())
};

}  // namespace game
