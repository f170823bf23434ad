#pragma once
// The neutralizer: one shot, shown by its loaded or empty model; empty, it offers the reload button.
#include "engine/animation/Animator.h"
#include "game/framework/MonoCache.h"

namespace game {

class Neutralizer : public MonoCache {
public:
    int shoot = 1;  // shots loaded
    Ref<SceneObject> shootButton;
    Ref<SceneObject> adsButton;
    Ref<SceneObject> shootModel;  // the loaded model
    Ref<SceneObject> model;       // the empty model
    Ref<Animator> animator;

    void ShootChecker();
    void ShootAnimation();

protected:
    void Run() override;

public:
    LB_COMPONENT(Neutralizer, MonoCache, (shoot, shootButton, adsButton, shootModel, model, animator), (ShootChecker, ShootAnimation))
};

}  // namespace game
