#include "game/world/Door.h"

namespace game {

LB_REGISTER(Door)

}  // namespace game
