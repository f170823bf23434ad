/*
 * Clears the hidden flag before Unhide, since the timed SwitchStay brings the player back only
 * when it finds the flag cleared.
 */
#include "game/interaction/ExitBadButton.h"

#include "game/interaction/BadHide.h"
#include "game/player/MobileFirstPersonController.h"

namespace game {

LB_REGISTER(ExitBadButton)

void ExitBadButton::OnPointerDown(const PointerEventData&) {
    BadHide& place = *badHide;
    if (auto* controller = player->GetComponent<MobileFirstPersonController>()) controller->hidden = false;
    place.Unhide();
}

}  // namespace game
