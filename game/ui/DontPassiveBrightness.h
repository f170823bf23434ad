#pragma once
// Keeps the screen from dimming or sleeping while the game runs: play is mostly looking, not
// touching.
#include "game/framework/GameTypes.h"

namespace game {

class DontPassiveBrightness : public Component {
protected:
    void Start() override;

public:
    LB_COMPONENT(DontPassiveBrightness, lb::Component, (), ())
};

}  // namespace game
