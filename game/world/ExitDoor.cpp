#include "game/world/ExitDoor.h"

namespace game {

LB_REGISTER(ExitDoor)

}  // namespace game
