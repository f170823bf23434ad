#pragma once
// The weapons that keep ammunition: their loaded state decides which button the hand shows.
#include "engine/animation/Animator.h"
#include "engine/ui/UI.h"
#include "game/framework/MonoCache.h"

namespace game {

class Shotgun : public MonoCache {
public:
    int bullet = 3;  // shells loaded
    Ref<SceneObject> shootButton;
    Ref<SceneObject> adsButton;
    Ref<Animator> animator;
    Ref<SceneObject> bulletEmpty;       // an ejected shell
    Ref<SceneObject> impactPosition;    // where shells are ejected
    std::vector<std::string> bulletsTypeUI;  // one picture per shell count 1 to 3
    Ref<Image> bulletMagazineUI;
    Ref<SceneObject> playerPos;

    // Empty: the reload button instead of the shoot button; loaded: the magazine picture.
    void BulletChecker();

protected:
    void Run() override;

public:
    LB_COMPONENT(Shotgun, MonoCache,
                 (bullet, shootButton, adsButton, animator, bulletEmpty, impactPosition, bulletsTypeUI, bulletMagazineUI, playerPos),
                 (BulletChecker))
};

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

class Taser : public Component {
public:
    int bullet = 1;  // cartridges
    Ref<SceneObject> shootButton;
    Ref<SceneObject> catridge;  // the cartridge model
    Ref<Animator> animator;

    void BulletChecker();

    LB_COMPONENT(Taser, lb::Component, (bullet, shootButton, catridge, animator), (BulletChecker))
};

}  // namespace game
