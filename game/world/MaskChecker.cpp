#include "game/world/MaskChecker.h"

namespace game {

LB_REGISTER(MaskChecker)

}  // namespace game
