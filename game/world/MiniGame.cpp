#include "game/world/MiniGame.h"

namespace game {

LB_REGISTER(MiniGame)

}  // namespace game
