#include "game/world/Candle.h"

namespace game {

LB_REGISTER(Candle)

}  // namespace game
