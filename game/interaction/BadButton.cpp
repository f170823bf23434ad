#include "game/interaction/BadButton.h"

#include "game/enemy/Enemy.h"
#include "game/interaction/BadHide.h"

namespace game {

LB_REGISTER(BadButton)

}  // namespace game
