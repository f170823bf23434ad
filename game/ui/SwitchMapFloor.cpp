/*
 * Lets the player, and no other collider, set the map's floor number and then has the map switch
 * to it.
 */
#include "game/ui/SwitchMapFloor.h"

#include "engine/physics/Colliders.h"
#include "game/ui/Map.h"

namespace game {

LB_REGISTER(SwitchMapFloor)

void SwitchMapFloor::OnTriggerEnter(Collider& other) {
    if (!other.object().CompareTag("Player")) return;
    Map& m = *map;
    m.floor = floorNumber;
    m.SwtichFloor();
}

}  // namespace game
