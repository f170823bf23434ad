#pragma once
// Freezes and resumes game time for help panels and menus. The scale is global: it outlives the
// scene, and the calls do not nest.
#include "game/framework/GameTypes.h"

namespace game {

class ConfigTimeGame : public Component {
public:
    void StopTime();
    void ActiveTime();

    LB_COMPONENT(ConfigTimeGame, lb::Component, (), (StopTime, ActiveTime))
};

}  // namespace game
