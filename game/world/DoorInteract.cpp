/*
 * Turns the object under the aim into at most one visible button. Run takes the hit from
 * playerInteract and the held item from inventor, then chooses between swinging, unlocking and
 * nothing. The chosen button's component receives the door through doorScr before the button is
 * shown, so it has its target by the time it can be pressed.
 */
#include "game/world/DoorInteract.h"

#include "engine/physics/Colliders.h"
#include "game/interaction/Inventor.h"
#include "game/interaction/PlayerInteract.h"
#include "game/world/ButtonDoor.h"
#include "game/world/ButtonKey.h"

namespace game {

LB_REGISTER(DoorInteract)

namespace {

void Show(SceneObject* o, bool on) {
    if (o) o->SetActive(on);
}

}  // namespace

void DoorInteract::Run() {
    if (!missing_.Check(*this, playerInteract.IsLive(), "playerInteract") ||
        !missing_.Check(*this, inventor.IsLive(), "inventor"))
        return;
    SceneObject* doorButton = buttonUI.Get();
    SceneObject* keyButton = buttonKey.Get();
    missing_.Check(*this, doorButton != nullptr, "buttonUI");
    missing_.Check(*this, keyButton != nullptr, "buttonKey");
    // A missing button leaves its pointer null, and the other button still works.
    ButtonDoor* swing = doorButton ? doorButton->GetComponent<ButtonDoor>() : nullptr;
    ButtonKey* key = keyButton ? keyButton->GetComponent<ButtonKey>() : nullptr;

    Collider* aimed = playerInteract->hit.collider();
    Door* door = aimed ? aimed->object().GetComponent<Door>() : nullptr;
    if (door && door->enabled()) {
        const std::string& held = inventor->tagItem;
        if (door->isOpened) {
            if (swing) swing->doorScr = door;
            Show(doorButton, true);
            Show(keyButton, false);
        } else if (!held.empty() && door->tagKey == held) {
            // Empty hands never count as the key, or a door with no key item would open for nothing.
            if (key) key->doorScr = door;
            Show(keyButton, true);
            Show(doorButton, false);
        } else {
            // Both doorScr links keep their last door here; they are cleared only when no enabled
            // door is in the aim.
            Show(doorButton, false);
            Show(keyButton, false);
        }
        return;
    }
    Show(doorButton, false);
    Show(keyButton, false);
    if (swing) swing->doorScr = nullptr;
    if (key) key->doorScr = nullptr;
}

}  // namespace game
