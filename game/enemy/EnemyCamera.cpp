#include "game/enemy/EnemyCamera.h"

#include "game/enemy/Enemy.h"

namespace game {

LB_REGISTER(EnemyCamera)

}  // namespace game
