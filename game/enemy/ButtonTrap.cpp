#include "game/enemy/ButtonTrap.h"

#include "game/enemy/Trap.h"

namespace game {

LB_REGISTER(ButtonTrap)

}  // namespace game
