/*
 * Raises the enemy's dontAttack flag when the clown enters the volume and clears it on leaving;
 * Enemy's chase checks it.
 */
#include "game/enemy/ClownNotAttack.h"

#include "game/enemy/Enemy.h"

namespace game {

LB_REGISTER(ClownNotAttack)

void ClownNotAttack::OnTriggerEnter(Collider& other) {
    if (other.object().CompareTag("Clown")) enemy->dontAttack = true;
}

void ClownNotAttack::OnTriggerExit(Collider& other) {
    if (other.object().CompareTag("Clown")) enemy->dontAttack = false;
}

}  // namespace game
