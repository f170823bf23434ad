#include "game/world/ButtonReadText.h"

namespace game {

LB_REGISTER(ButtonReadText)

}  // namespace game
