/*
 * Rebinds the drawer button every frame from the aimed object, first by its own component and then
 * by its parent's.
 */
#include "game/world/LooterTable.h"

#include "game/interaction/PlayerInteract.h"
#include "game/world/ButtonPolka.h"

namespace game {

LB_REGISTER(LooterTable)

void LooterTable::Run() {
    const PlayerInteract* aim = playerInteract.Get();
    SceneObject* target = aim ? aim->hit.object() : nullptr;
    Polka* found = nullptr;
    // The tag is read from the hit object alone, so an untagged child finds no drawer.
    if (target && target->CompareTag("Polka")) {
        found = target->GetComponent<Polka>();
        if (!found)
            if (SceneObject* parent = target->parent()) found = parent->GetComponent<Polka>();
    }
    if (ButtonPolka* button = buttonPolka.Get()) button->polka = found;
    if (SceneObject* b = buttonUI.Get()) b->SetActive(found != nullptr);
}

}  // namespace game
