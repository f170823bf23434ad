#pragma once
// "House": the gameplay scene, built from the layout files content/levels/house/scene.json lists
// in order: the storey shells (ground, upstairs, basement, mine), the clown's waypoints, then one
// file per feature (the level manager, player, clown and introduction in core.json; doors,
// hiding places, items, the escape). docs/house.md is the plan of the house.
//
// On the ground storey, south-west the hall where the player starts, north of it the bedroom
// (reached through the red door or crouching through the crawlway), and north again the stair
// hall with the staircase up to the landing (yellow door; a hidden door behind the bedroom's
// locker). A corridor runs south to north between the west and east rooms: the kitchen (plain
// door; wet floor and an open pit), the metal room behind the reinforced door (power box; the
// clown's start) and the green room (green door; generator), with a grate between the metal and
// the green room. The power box and the generator are still markers ("Marker" entries under
// "Markers").
//
// "FirstFloor" is another name for the same scene, for runs recorded before the house had more
// storeys.
#include "engine/core/Engine.h"

namespace game {

inline constexpr const char* kHouseSceneName = "House";
inline constexpr const char* kFirstFloorSceneName = "FirstFloor";
inline constexpr const char* kHouseSceneList = "levels/house/scene.json";

void RegisterHouseScene(lb::Engine& engine);

}  // namespace game
