/*
 * Sets the bound door's doorStay to 1 before calling DoorStatus.
 */
#include "game/world/HackDoor.h"

#include "game/world/Door.h"

namespace game {

LB_REGISTER(HackDoor)

void HackDoor::Hack() {
    door->doorStay = 1;
    door->DoorStatus();
}

}  // namespace game
