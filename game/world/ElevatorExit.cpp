/*
 * Offers the escape button for the elevator while isExit is set and the aim matches its tag.
 */
#include "game/world/ElevatorExit.h"

#include "game/flow/EscapeButton.h"
#include "game/world/ExitWatch.h"

namespace game {

LB_REGISTER(ElevatorExit)

void ElevatorExit::Run() {
    if (!missing_.Check(*this, playerInteract.IsLive(), "playerInteract")) return;
    // Far away the button is left untouched, not hidden, so this does not override another exit
    // using it.
    if (!PlayerNear(object(), *playerInteract, kExitWatchDistance)) return;
    if (isExit && AimsAtTagOf(*playerInteract, object())) {
        if (missing_.Check(*this, escapeButton.IsLive(), "escapeButton")) escapeButton->escapeType = EscapeButton::kElevator;
        ShowIf(buttonExit, true);
    } else {
        ShowIf(buttonExit, false);
    }
}

}  // namespace game
