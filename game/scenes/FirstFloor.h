#pragma once
// "FirstFloor": the ground floor of the house, built from content/levels/first_floor.json.
//
// South-west the hall where the player starts, north of it the bedroom (reached through the red
// door or crouching through the crawlway), and north again the stair hall with the staircase up
// to the landing (yellow door; a hidden door behind the bedroom's locker). A corridor runs south
// to north between the west and east rooms: the kitchen (plain door; wet floor and an open pit),
// the metal room behind the reinforced door (power box; the clown's start) and the green room
// (green door; generator), with a grate between the metal and the green room.
//
// The level manager, the player, the clown (patrolling the sixteen waypoints), the introduction, the
// doors, the bed, the lockers and a stand-in escape by the hall's south wall are prefab entries of
// the layout; the finish step ties the death sequence, the kill volumes and the clown to them. The
// power box and the generator are still markers ("Marker" entries under "Markers").
#include "engine/core/Engine.h"

namespace game {

inline constexpr const char* kFirstFloorSceneName = "FirstFloor";
inline constexpr const char* kFirstFloorLayout = "levels/first_floor.json";

void RegisterFirstFloorScene(lb::Engine& engine);

}  // namespace game
