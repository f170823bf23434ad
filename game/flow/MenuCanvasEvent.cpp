/*
 * Fires the transition, shows the main canvas, then switches its own object off.
 */
#include "game/flow/MenuCanvasEvent.h"

namespace game {

LB_REGISTER(MenuCanvasEvent)

void MenuCanvasEvent::StartCanvasEvent() {
    perehod->SetTrigger("PerehodMenu");
    mainCanvas->SetActive(true);
    object().SetActive(false);
}

}  // namespace game
