#include "game/world/DestroyComputer.h"

namespace game {

LB_REGISTER(DestroyComputer)

}  // namespace game
