#include "game/flow/StartLevel.h"

namespace game {

LB_REGISTER(StartLevel)

}  // namespace game
