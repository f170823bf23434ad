#include "game/world/FusePower.h"

namespace game {

LB_REGISTER(FusePower)

void FusePower::PowerState() {}

}  // namespace game
