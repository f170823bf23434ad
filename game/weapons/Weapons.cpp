/*
 * Registers the weapon components and their buttons, and turns ammunition counts into what the
 * player sees. Each checker reads its weapon's count and switches buttons, models or pictures to
 * match, so callers change the count first and call the checker second. The Run methods deal only
 * with the flip state, which they copy from the shoot button's ButtonShoot into the animator.
 */
#include "game/weapons/Weapons.h"

#include "game/interaction/Inventor.h"
#include "game/weapons/ButtonShoot.h"

namespace game {

LB_REGISTER(ButtonShoot)
LB_REGISTER(ButtonReloadAds)
LB_REGISTER(Shotgun)
LB_REGISTER(Neutralizer)
LB_REGISTER(Taser)

static bool WeaponFlip(const Ref<SceneObject>& shootButton) {
    const ButtonShoot* b = shootButton ? shootButton->GetComponent<ButtonShoot>() : nullptr;
    return b && b->isWeaponFlip;
}

void Shotgun::BulletChecker() {
    if (bullet <= 0) {
        shootButton->SetActive(false);
        adsButton->SetActive(true);
        return;
    }
    adsButton->SetActive(false);
    shootButton->SetActive(true);
    // Index 0 is the picture for one shell, so 3 shells read index 2; at() throws for a count
    // above the number of pictures.
    bulletMagazineUI->sprite = bulletsTypeUI.at(static_cast<size_t>(bullet - 1));
}

void Shotgun::Run() {
    if (Animator* a = animator.Get()) a->SetBool("Flip", WeaponFlip(shootButton));
}

void Neutralizer::ShootChecker() {
    bool empty = shoot <= 0;
    if (empty) shoot = 0;
    shootButton->SetActive(!empty);
    shootModel->SetActive(!empty);
    adsButton->SetActive(empty);
    model->SetActive(empty);
}

void Neutralizer::ShootAnimation() { animator->SetTrigger("ShootCrossbow"); }

void Neutralizer::Run() {
    if (Animator* a = animator.Get()) a->SetBool("Flip", WeaponFlip(shootButton));
}

void Taser::BulletChecker() {
    // Set before the count is looked at, so an empty taser gets the trigger as well.
    animator->SetTrigger("TaserShoot");
    bool loaded = bullet > 0;
    catridge->SetActive(loaded);
    shootButton->SetActive(loaded);
}

}  // namespace game
