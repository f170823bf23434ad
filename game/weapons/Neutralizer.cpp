/*
 * Keeps the weapon's buttons and models in step with its shot count. ShootChecker has to be called
 * after shoot changes, whereas Run copies the flip state on its own.
 */
#include "game/weapons/Neutralizer.h"

#include "game/weapons/Shotgun.h"

namespace game {

LB_REGISTER(Neutralizer)

void Neutralizer::ShootChecker() {
    bool empty = shoot <= 0;
    // A negative count is brought back to 0, so adding one shot later really loads it.
    if (empty) shoot = 0;
    shootButton->SetActive(!empty);
    shootModel->SetActive(!empty);
    adsButton->SetActive(empty);
    model->SetActive(empty);
}

void Neutralizer::ShootAnimation() {
    if (Animator* a = animator.Get()) a->SetTrigger("ShootCrossbow");
}

void Neutralizer::Run() {
    if (Animator* a = animator.Get()) a->SetBool("Flip", WeaponFlip(shootButton));
}

}  // namespace game
