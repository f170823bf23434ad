#pragma once
// The hands turn after the camera with a lag, so that looking around sways the held items.
#include "game/framework/MonoCache.h"

namespace game {

class HandPhysics : public MonoCache {
public:
    static constexpr float kFollowRate = 11.0f;

    Ref<SceneObject> cameraPos;

protected:
    void Run() override;

public:
    LB_COMPONENT(HandPhysics, MonoCache, (cameraPos), ())
};

}  // namespace game
