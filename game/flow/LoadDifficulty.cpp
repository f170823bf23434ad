#include "game/flow/LoadDifficulty.h"

namespace game {

LB_REGISTER(LoadDifficulty)

}  // namespace game
