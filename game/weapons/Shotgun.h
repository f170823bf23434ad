#pragma once
// The shotgun: three shells, a loud shot that the clown hears from 35 away, and a shell ejected by
// the shot animation. Empty, it offers the reload button instead of the shoot button.
#include "engine/animation/Animator.h"
#include "engine/ui/UI.h"
#include "game/framework/MonoCache.h"

namespace game {

class Enemy;
class MobileFirstPersonController;

class Shotgun : public MonoCache {
public:
    static constexpr int kShells = 3;
    static constexpr float kHeardWithin = 35.0f;

    int bullet = kShells;  // shells loaded
    Ref<SceneObject> shootButton;
    Ref<SceneObject> adsButton;
    Ref<Animator> animator;

private:
    Ref<SceneObject> bulletEmpty;     // an ejected shell
    Ref<SceneObject> impactPosition;  // where shells are ejected
    Ref<Enemy> enemy;
    Ref<MobileFirstPersonController> playerScript;

public:
    std::vector<std::string> bulletsTypeUI;  // one picture per shell count 1 to 3
    Ref<Image> bulletMagazineUI;

private:
    Ref<SceneObject> playerPos;  // the last noise position

public:
    // Empty: the reload button instead of the shoot button; loaded: the magazine picture.
    void BulletChecker();
    // The shot's animation, and the clown within earshot sent to the player.
    void ShootAnimation();
    // Reached from the shot animation's event.
    void BulletImpact();

    void Wire(Enemy* clown, MobileFirstPersonController* player, SceneObject* shell, SceneObject* ejectAt,
              SceneObject* noisePos);
    // The clown is built after the player's hands, so it comes in a step of its own.
    void WireClown(Enemy* clown);

protected:
    void Run() override;

public:
    LB_COMPONENT(Shotgun, MonoCache,
                 (bullet, shootButton, adsButton, animator, bulletEmpty, impactPosition, enemy, playerScript, bulletsTypeUI,
                  bulletMagazineUI, playerPos),
                 (BulletChecker, ShootAnimation, BulletImpact))
};

// The weapons raise themselves away from a wall in front of the player.
bool WeaponFlip(const Ref<SceneObject>& shootButton);

}  // namespace game
