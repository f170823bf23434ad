#include "game/weapons/Taser.h"

namespace game {

LB_REGISTER(Taser)

void Taser::BulletChecker() {
    // Also when merely taken in hand: the trigger is what raises it.
    if (Animator* a = animator.Get()) a->SetTrigger("TaserShoot");
    bool loaded = bullet > 0;
    catridge->SetActive(loaded);
    shootButton->SetActive(loaded);
}

}  // namespace game
