#pragma once
// The robot clown. Declared here with what the weapons use: its destruction. Still lacking: its patrol, turret and the breaking apart itself.
#include "game/framework/GameTypes.h"

namespace game {

class ClownRobot : public Component {
public:
    void Destroy();
    LB_COMPONENT(ClownRobot, lb::Component, (), (Destroy))
};

}  // namespace game
