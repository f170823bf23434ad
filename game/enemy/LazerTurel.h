#pragma once
// The robot's laser sight: a line from the emitter to the first thing ahead, at most 15 long.
#include "engine/render/Render.h"
#include "game/framework/GameTypes.h"

namespace game {

class LazerTurel : public Component {
public:
    static constexpr float kLength = 15.0f;

private:
    Ref<LineRenderer> lineRenderer;
    uint32_t ignoreMask = 0;

protected:
    void LateUpdate() override;
    friend struct ClownRobotWiring;  // the robot prefab sets the scene-set fields

public:
    LB_COMPONENT(LazerTurel, lb::Component, (lineRenderer, ignoreMask), ())
};

}  // namespace game
