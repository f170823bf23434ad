/*
 * Marks the player's controller as hidden, then has the place in sight do the hiding.
 */
#include "game/interaction/BadButton.h"

#include "game/enemy/Enemy.h"
#include "game/interaction/BadHide.h"
#include "game/player/MobileFirstPersonController.h"

namespace game {

LB_REGISTER(BadButton)

void BadButton::OnPointerDown(const PointerEventData&) {
    BadHide& place = *badHide;
    // Set before Hide because SwitchStay later reads it to tell entering from leaving.
    if (auto* controller = player->GetComponent<MobileFirstPersonController>()) controller->hidden = true;
    place.Hide();
}

}  // namespace game
