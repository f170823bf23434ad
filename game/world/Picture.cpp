#include "game/world/Picture.h"

namespace game {

LB_REGISTER(Picture)

}  // namespace game
