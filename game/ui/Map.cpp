#include "game/ui/Map.h"

namespace game {

LB_REGISTER(Map)

}  // namespace game
