#pragma once
// Turns its object smoothly to face a point (a head that watches the camera).
#include "game/framework/MonoCache.h"

namespace game {

class HeadVisible : public MonoCache {
public:
    Ref<SceneObject> posCamera;
    float speedRotate = 1.0f;

protected:
    void Run() override;

public:
    LB_COMPONENT(HeadVisible, MonoCache, (posCamera, speedRotate), ())
};

}  // namespace game
