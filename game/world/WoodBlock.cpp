#include "game/world/WoodBlock.h"

namespace game {

LB_REGISTER(WoodBlock)

}  // namespace game
