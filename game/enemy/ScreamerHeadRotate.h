#pragma once
// A head that turns to follow the player around the room.
#include "game/framework/MonoCache.h"

namespace game {

class ScreamerHeadRotate : public MonoCache {
public:
    static constexpr float kWatchDistance = 10.0f;

private:
    float speedRotate = 1;

public:
    Ref<SceneObject> controller;  // the player; found by its tag when not set

    void SetSpeed(float s) { speedRotate = s; }

protected:
    void Start() override;
    void Run() override;

public:
    LB_COMPONENT(ScreamerHeadRotate, MonoCache, (speedRotate, controller), ())
};

}  // namespace game
