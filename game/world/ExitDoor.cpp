#include "game/world/ExitDoor.h"

#include "game/flow/EscapeButton.h"
#include "game/interaction/Inventor.h"
#include "game/world/ExitWatch.h"

namespace game {

LB_REGISTER(ExitDoor)

void ExitDoor::DoorStatus() { isExit = true; }

void ExitDoor::Run() {
    if (!missing_.Check(*this, playerInteract.IsLive(), "playerInteract") ||
        !missing_.Check(*this, inventor.IsLive(), "inventor"))
        return;
    // Farther away the buttons belong to whatever the player is near.
    if (!PlayerNear(object(), *playerInteract, kExitWatchDistance)) return;
    const bool aimed = AimsAtTagOf(*playerInteract, object());
    // The key button wins even once the door is usable: a second key is offered, not the escape.
    if (aimed && inventor->tagItem == tagKey) {
        ShowIf(buttonUI, true);
        ShowIf(buttonExit, false);
        return;
    }
    if (aimed && isExit) {
        ShowIf(buttonUI, false);
        if (isSecretDoor && (!inventor->tagItem1.empty() || !inventor->tagItem2.empty())) {
            ShowIf(buttonExit, false);
            return;
        }
        if (missing_.Check(*this, escapeButton.IsLive(), "escapeButton"))
            escapeButton->escapeType = isSecretDoor ? EscapeButton::kSecretDoor : EscapeButton::kMainDoor;
        ShowIf(buttonExit, true);
        return;
    }
    ShowIf(buttonUI, false);
    ShowIf(buttonExit, false);
}

}  // namespace game
