#pragma once
// Freezes game time while its layer (the pause, the controls help) is shown, and gives back the
// scale it found when the layer closes, so a help panel that froze time first stays frozen.
#include "game/framework/GameTypes.h"

namespace game {

class PauseLayer : public Component {
public:
    float savedTimeScale = 1;

protected:
    void OnEnable() override;
    void OnDisable() override;

public:
    LB_COMPONENT(PauseLayer, lb::Component, (savedTimeScale), ())
};

}  // namespace game
