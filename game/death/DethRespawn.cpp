/*
 * Registers the death component; its two calls have empty bodies.
 */
#include "game/death/DethRespawn.h"

namespace game {

LB_REGISTER(DethRespawn)

void DethRespawn::Deth() {}

void DethRespawn::EndDeth() {}

}  // namespace game
