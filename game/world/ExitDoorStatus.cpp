#include "game/world/ExitDoorStatus.h"

#include "game/world/Door.h"
#include "game/world/ExitDoor.h"
#include "game/world/WoodBlock.h"

namespace game {

LB_REGISTER(ExitDoorStatus)

void ExitDoorStatus::Run() {
    if (!missing_.Check(*this, reshetkaDoor.IsLive(), "reshetkaDoor")) return;
    if (reshetkaDoor->isOpened) {
        if (WoodBlock* planks = woodBlock.Get()) planks->SetEnabled(true);
    } else if (openWoodBlock) {
        // Only reached while the grate is still locked: a layout that unlocks the grate first
        // must start with the exit door enabled.
        if (missing_.Check(*this, exitDoor.IsLive(), "exitDoor")) exitDoor->SetEnabled(true);
        if (WoodBlock* planks = woodBlock.Get()) engine().Destroy(&planks->object());
    }
}

}  // namespace game
