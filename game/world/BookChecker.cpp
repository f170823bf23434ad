/*
 * Decides from the player's aim whether the read button, the projector button or neither is shown.
 * Run works this out afresh from the hit that PlayerInteract holds, and gives the read button the
 * book's panel before showing it, so a press opens the page now in sight.
 */
#include "game/world/BookChecker.h"

#include "engine/physics/Colliders.h"
#include "game/framework/ObjectTools.h"
#include "game/interaction/PlayerInteract.h"
#include "game/player/ButtonPanel.h"
#include "game/world/Book.h"

namespace game {

LB_REGISTER(BookChecker)

void BookChecker::Run() {
    // No PlayerInteract or no collider hit leaves target null, which falls to the last branch and
    // hides both buttons.
    const Collider* aimed = playerInteract ? playerInteract->hit.collider() : nullptr;
    const SceneObject* target = aimed ? &aimed->object() : nullptr;
    // The readable computer is retagged when the mains go off, so it reads only with power.
    const Book* book = target && target->CompareTag("Paper") ? target->GetComponent<Book>() : nullptr;
    if (book) {
        if (SceneObject* button = buttonUI.Get())
            if (auto* panel = button->GetComponent<ButtonPanel>()) panel->panelCanvas = book->canvas;
        SetShown(buttonUI, true);
        SetShown(buttonUI2, false);
    } else if (target && target->CompareTag("Projector")) {
        SetShown(buttonUI, false);
        SetShown(buttonUI2, true);
    } else {
        SetShown(buttonUI, false);
        SetShown(buttonUI2, false);
    }
}

}  // namespace game
