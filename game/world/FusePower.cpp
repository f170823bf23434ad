#include "game/world/FusePower.h"

#include "game/enemy/Enemy.h"

namespace game {

LB_REGISTER(FusePower)

void FusePower::PowerState() {
    if (power != 1) power = 0;
}

void FusePower::FixedRun() {
    if (power != 1 && !onDestroyPower) enemy->pointInt = kRepairPoint;
}

}  // namespace game
