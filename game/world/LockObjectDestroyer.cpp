/*
 * Polls the bound door and destroys its own object once isOpened is true.
 */
#include "game/world/LockObjectDestroyer.h"

namespace game {

LB_REGISTER(LockObjectDestroyer)

void LockObjectDestroyer::Run() {
    if (!missing_.Check(*this, doorScript.IsLive(), "doorScript")) return;
    if (doorScript->isOpened) engine().Destroy(&object());
}

}  // namespace game
