#pragma once
// Greybox pieces a level is put together from, each a prefab kind of the layout format:
//   "Group"        an empty object to hold others
//   "Floor"        a slab whose top is at the object's position, tagged for footsteps
//   "Block"        a box standing on the object's position (furniture, ceilings, pillars)
//   "Wall"         a wall along its local x axis with doorway gaps (a gap may be a low passage)
//   "Stairs"       steps climbing along local +z, low enough for the player and the clown
//   "Landing"      a solid platform whose top is the upper floor
//   "LowPassage"   a low ceiling on the roof layer: the player must crouch under it
//   "Light"        a point light
//   "RespawnPoint" a place and facing to put someone back
//   "Waypoint"     a point of the clown's patrol
//   "Marker"       a placeholder for an object another prefab will supply, with a "kind" note
//   "Item"         a pick-up of a catalogue item resting on the object's position
//
// Geometry sits on layer 0 and is part of the navigation bake unless its "navigation" parameter
// says otherwise; roof-layer pieces and triggers are never baked, so the clown's mesh runs under
// low passages.
#include <string>

#include "game/framework/GameTypes.h"

namespace game {

class PrefabRegistry;

// The tags a floor may carry: each has its own footstep sounds, "Untagged" the default ones.
bool IsFootstepTag(const std::string& tag);

void RegisterBuildingPrefabs(PrefabRegistry& registry);

}  // namespace game
