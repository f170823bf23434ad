/*
 * Shows wolfEyes when an object tagged "Player" enters, then destroys its own object so that it
 * fires once.
 */
#include "game/enemy/ScreamerWolfTrigger.h"

#include "engine/physics/Colliders.h"
#include "game/framework/ObjectTools.h"

namespace game {

LB_REGISTER(ScreamerWolfTrigger)

void ScreamerWolfTrigger::OnTriggerEnter(Collider& other) {
    if (!other.object().CompareTag("Player")) return;
    SetShown(wolfEyes, true);
    engine().Destroy(&object());
}

}  // namespace game
