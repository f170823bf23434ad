#include "game/world/MineExitDoor.h"

namespace game {

LB_REGISTER(MineExitDoor)

}  // namespace game
