#include "game/world/Generator.h"

namespace game {

LB_REGISTER(Generator)

}  // namespace game
