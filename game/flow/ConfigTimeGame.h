#pragma once
// Freezes and resumes game time for help panels, pauses and menus. The scale is global, so a
// second StopTime changes nothing and one ActiveTime always resumes.
#include "game/framework/GameTypes.h"

namespace game {

class ConfigTimeGame : public Component {
public:
    void StopTime();
    void ActiveTime();

    LB_COMPONENT(ConfigTimeGame, lb::Component, (), (StopTime, ActiveTime))
};

}  // namespace game
