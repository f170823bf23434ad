#include "game/world/Door.h"

namespace game {

LB_REGISTER(Door)

void Door::DoorStatus() {}

}  // namespace game
