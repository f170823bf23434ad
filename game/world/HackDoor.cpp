#include "game/world/HackDoor.h"

namespace game {

LB_REGISTER(HackDoor)

// A gap in the wiring skips only its own step: the door still breaks open.
void HackDoor::Hack() {
    if (CheckerMetalDoor* watcher = checkerMetalDoor.Get()) {
        if (missing_.Check(*this, watcher->navMeshObstacle.IsLive(), "the checker's navMeshObstacle"))
            watcher->navMeshObstacle->SetEnabled(true);
        engine().Destroy(watcher);
    } else {
        missing_.Check(*this, false, "checkerMetalDoor");
    }
    if (missing_.Check(*this, aiCheckerObj.IsLive(), "aiCheckerObj")) engine().Destroy(aiCheckerObj.Get());
    if (missing_.Check(*this, audioSource.IsLive(), "audioSource")) audioSource->PlayOneShot(soundHack);
    if (missing_.Check(*this, door.IsLive(), "door")) {
        Door& d = *door;
        d.doorStay = 1;
        if (d.doorAnimation) d.doorAnimation->SetEnabled(true);
        d.DoorStatus();
    }
    for (auto* side : {&backSide, &frontSide})
        if (missing_.Check(*this, side->IsLive(), side == &backSide ? "backSide" : "frontSide")) (*side)->SetTag("CrackDoor");
    if (Door* d = door.Get()) engine().Destroy(d);
    engine().Destroy(this);
}

}  // namespace game
