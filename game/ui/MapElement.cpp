/*
 * Marks a room found when the probe first enters, after flagging its map so that the next opening
 * plays the drawing sound.
 */
#include "game/ui/MapElement.h"

#include "engine/physics/Colliders.h"
#include "game/ui/Map.h"

namespace game {

LB_REGISTER(MapElement)

void MapElement::OnTriggerEnter(Collider& other) {
    if (isActive || !other.object().CompareTag("PlayerMap")) return;
    if (Map* m = map.Get()) m->isDraw = true;
    Discover();
}

void MapElement::Discover() {
    if (Collider* volume = GetComponent<Collider>()) engine().Destroy(volume);
    isActive = true;
}

}  // namespace game
