#include "game/world/Door.h"

namespace game {

LB_REGISTER(Door)

void Door::DoorStatus() {
    if (doorStay != 1) doorStay = 0;
}

}  // namespace game
