/*
 * Sets the linked door's doorStay and has DoorStatus apply it, without looking at isOpened.
 */
#include "game/world/ClownTriggerHiddenDoor.h"

#include "engine/physics/Colliders.h"

namespace game {

LB_REGISTER(ClownTriggerHiddenDoor)

void ClownTriggerHiddenDoor::OnTriggerStay(Collider& other) {
    if (!other.object().CompareTag("Clown")) return;
    if (!missing_.Check(*this, door.IsLive(), "door")) return;
    Door& d = *door;
    // The trigger repeats while the clown stays inside, so a door already open must not replay its
    // sound.
    if (d.doorStay != 0) return;
    BoxCollider* box = d.GetComponent<BoxCollider>();
    if (!box || !box->enabled()) return;
    d.doorStay = 1;
    d.DoorStatus();
}

}  // namespace game
