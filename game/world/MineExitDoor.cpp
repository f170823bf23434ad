/*
 * Chooses between the fit-part button and the escape button from the aim, the held item and
 * isExit. Run does the choosing each frame, while PartsChecker turns partsInt into visible parts
 * and sets isExit, so it has to run after partsInt changes.
 */
#include "game/world/MineExitDoor.h"

#include "game/flow/EscapeButton.h"
#include "game/interaction/Inventor.h"
#include "game/interaction/ItemCatalogue.h"
#include "game/world/ExitWatch.h"

namespace game {

LB_REGISTER(MineExitDoor)

void MineExitDoor::Run() {
    if (!missing_.Check(*this, playerInteract.IsLive(), "playerInteract") ||
        !missing_.Check(*this, inventor.IsLive(), "inventor"))
        return;
    if (!PlayerNear(object(), *playerInteract, kExitWatchDistance)) return;
    const bool aimed = AimsAtTagOf(*playerInteract, object());
    // A held ladder part wins even when isExit is set, so the two buttons never show together.
    if (aimed && inventor->tagItem == Items::PartOfTheLadder) {
        ShowIf(buttonUI, true);
        ShowIf(buttonExit, false);
    } else if (aimed && isExit) {
        ShowIf(buttonUI, false);
        if (missing_.Check(*this, escapeButton.IsLive(), "escapeButton")) escapeButton->escapeType = EscapeButton::kMineLadder;
        ShowIf(buttonExit, true);
    } else {
        ShowIf(buttonUI, false);
        ShowIf(buttonExit, false);
    }
}

void MineExitDoor::PartsChecker() {
    auto part = [this](size_t i, bool on) {
        if (i < partsObj.size()) ShowIf(partsObj[i], on);
    };
    // With partsInt at 1, part 0 shows and part 1 stays hidden; other counts change nothing.
    switch (partsInt) {
        case 0:
            part(0, false);
            part(1, false);
            break;
        case 1:
            part(0, true);
            part(1, false);
            break;
        case 2:
            part(0, true);
            part(1, true);
            isExit = true;
            break;
        default:
            break;
    }
}

}  // namespace game
