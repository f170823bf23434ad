#include "game/interaction/BadHide.h"

#include "game/interaction/BadButton.h"

namespace game {

LB_REGISTER(BadHide)

}  // namespace game
