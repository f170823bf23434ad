#include "game/enemy/Trap.h"

namespace game {

LB_REGISTER(Trap)

}  // namespace game
