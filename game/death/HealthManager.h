#pragma once
// The health balloons. Declared here with what the clown reads; still lacking: the balloon
// pictures and HealthUI.
#include "game/framework/GameTypes.h"

namespace game {

class HealthManager : public Component {
public:
    int healthAmount = 3;  // balloons left

    LB_COMPONENT(HealthManager, lb::Component, (healthAmount), ())
};

}  // namespace game
