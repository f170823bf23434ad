#include "game/world/ButtonDoor.h"

namespace game {

LB_REGISTER(ButtonDoor)

void ButtonDoor::OnPointerDown(const PointerEventData&) {
    Door* door = doorScr.Get();
    if (!door) return;
    // 0 -> 1 opens; 1 -> 2 is turned into 0 by DoorStatus, which shuts it.
    door->doorStay += 1;
    door->DoorStatus();
    door->Noize();
}

}  // namespace game
