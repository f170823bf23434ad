#pragma once
// The shootable body of a security camera: a shotgun or neutralizer hit puts the camera out for
// good (its light and glow go, its view volume stops firing, a spark effect shows).
#include "engine/render/Render.h"
#include "game/framework/GameTypes.h"

namespace game {

class EnemyCamera;

class EvilCameraDestroy : public Component {
public:
    Ref<EnemyCamera> enemyCamera;

private:
    Ref<Light> lightCamera;
    Ref<SceneObject> lightEffect;
    Ref<SceneObject> destroyEffect;

public:
    // Called by the shot ray for the tag "EvilCamera".
    void DestroyCamera();

    // Scene-set parts that stay private to the camera body.
    void SetParts(Light* light, SceneObject* glow, SceneObject* effect) {
        lightCamera = light;
        lightEffect = glow;
        destroyEffect = effect;
    }

    LB_COMPONENT(EvilCameraDestroy, lb::Component, (enemyCamera, lightCamera, lightEffect, destroyEffect), (DestroyCamera))
};

}  // namespace game
