#pragma once
// Asks for 60 frames per second instead of the platform's battery-saving default.
#include "game/framework/GameTypes.h"

namespace game {

class FpsUnlocker : public Component {
public:
    static constexpr int kTargetFrameRate = 60;

protected:
    void Start() override;

public:
    LB_COMPONENT(FpsUnlocker, lb::Component, (), ())
};

}  // namespace game
