/*
 * Trigger contacts are filtered by the "Player" tag, then passed to two independent references,
 * each skipped when unset.
 */
#include "game/prefabs/EscapeHook.h"

#include "game/flow/EscapeButton.h"

namespace game {

LB_REGISTER(EscapeHook)

void EscapeHook::OnTriggerEnter(Collider& other) {
    if (!other.object().CompareTag("Player")) return;
    if (EscapeButton* button = escape.Get()) button->escapeType = escapeType;
    if (SceneObject* shown = escapeButton.Get()) shown->SetActive(true);
}

void EscapeHook::OnTriggerExit(Collider& other) {
    if (!other.object().CompareTag("Player")) return;
    // Only the object is hidden; the escapeType written on entry is not reset here.
    if (SceneObject* shown = escapeButton.Get()) shown->SetActive(false);
}

}  // namespace game
