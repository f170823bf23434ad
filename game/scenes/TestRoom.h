#pragma once
// "TestRoom": one walled room for trying the player out, built from the layout files
// content/levels/test_room/scene.json lists. Along the south side six floor patches in a row,
// west to east: "Concrete", "Wood", "Metal", "Water", an "Untagged" patch and a "Bed" patch.
// North-west: concrete floor under a low ceiling (bottom at 1.4, too low to stand) and a
// hiding-zone trigger in the corner. North-east: two platforms to walk off, a low one (a drop far
// shorter than 0.2 s) and a high one (a long drop).
//
// North of the room, through a doorway in its north wall, the item gallery: every item of the
// catalogue on its own pedestal, in three rows facing south, with targets for the hints of some
// of them. The clown ("Room/Gallery/Clown") sleeps hidden in the gallery's north-east corner: the
// scare box, the doors' noise and the hiding places talk to it, and it wakes (patrolling along
// the gallery's north wall) when shown, as after the first respawn. Against the east wall, north
// of the patches, a bed ("Room/Bed") and a locker ("Room/Locker") facing west. The level's
// LevelManager respawns the player at its start and loads kTestRoomGameOverScene after a final
// death.
//
// Doors to try, under "Room/Doors": a row of free-standing doorways at z = 7 east of the low
// ceiling (west to east: "DoorPlain", the red-key "DoorRed", a grate for the hacksaw
// "GrateHacksaw", a green-card door with lamps "DoorGreenCard"), the metal door the clown can
// break ("MetalDoor"), and a walk-in locker ("WalkInLocker") against the west wall.
//
// North of the low ceiling a kill pit ("Room/KillPit"): walking in is a death of the level's
// death sequence, with the carried items dropped at the pit's own point.
//
// Places for tests and scenarios are named objects under "Spots" (floor height): the patches
// by their tag ("Spots/Concrete", ...), "UnderRoof", "BeforeRoof", "HidingZone", and the tops of
// the ledges "LowLedge" and "HighLedge".
#include "engine/core/Engine.h"

namespace game {

inline constexpr const char* kTestRoomSceneName = "TestRoom";
inline constexpr const char* kTestRoomGameOverScene = "GameOver";
inline constexpr const char* kTestRoomSceneList = "levels/test_room/scene.json";

void RegisterTestRoomScene(lb::Engine& engine);

}  // namespace game
