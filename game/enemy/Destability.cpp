#include "game/enemy/Destability.h"

#include "game/enemy/Enemy.h"

namespace game {

LB_REGISTER(Destability)

}  // namespace game
