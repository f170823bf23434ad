#pragma once
// The taser: one cartridge and no reload; the shot is a flying TaserBullet.
#include "engine/animation/Animator.h"
#include "game/framework/GameTypes.h"

namespace game {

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
