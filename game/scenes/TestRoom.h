#pragma once
// "TestRoom": one walled room for trying the player out. Along the south side six floor patches in
// a row, west to east: "Concrete", "Wood", "Metal", "Water", an "Untagged" patch and a "Bed" patch.
// North-west: concrete floor under a low ceiling (bottom at 1.4, too low to stand) and a hiding-zone
// trigger in the corner. North-east: two platforms to walk off, a low one (a drop far shorter than
// 0.2 s) and a high one (a long drop).
//
// Layers and masks are the player's (game/prefabs/PlayerPrefab.h): floors and walls on Default (0),
// the low ceiling on layer 9 (the roof mask; it is ground too), the hiding zone on layer 10 (the
// hidden mask), the player's capsule on layer 8. The room's own ceiling is on Default, out of reach
// of the roof checker.
//
// North of the room, through a doorway in its north wall (x from -8.5 to -6.5), the item gallery:
// every item of the catalogue on its own pedestal, in three rows facing south, with targets for
// the hints of some of them. The clown ("Room/Gallery/Clown") sleeps hidden in the gallery's
// north-east corner: the scare box, the doors' noise and the hiding places talk to it, and it wakes
// (patrolling along the gallery's north wall) when shown, as after the first respawn. Against the
// east wall, north of the patches, a bed (the player comes out of it on its west side) and a
// locker facing west. The level's LevelManager respawns the player
// at its start and loads kTestRoomGameOverScene after a final death.
//
// Doors to try, under "Room/Doors": a row of free-standing doorways at z = 7 east of the low
// ceiling (west to east: a plain door, the red-key door, a grate for the hacksaw, a green-card door
// with lamps), the metal door the clown can break, and a walk-in locker ("WalkInLocker") against
// the west wall.
//
// North of the low ceiling a kill pit ("Room/KillPit"): walking in is a death of the level's death
// sequence, with the carried items dropped at the pit's own point.
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace game {

inline constexpr const char* kTestRoomSceneName = "TestRoom";
inline constexpr const char* kTestRoomGameOverScene = "GameOver";

// Places in the room (floor height 0), for tests and scenarios.
namespace TestRoomSpots {
// Centres of the floor patches, each 4 x 8.
inline constexpr lb::Vector3 Concrete{-10, 0, 0};
inline constexpr lb::Vector3 Wood{-6, 0, 0};
inline constexpr lb::Vector3 Metal{-2, 0, 0};
inline constexpr lb::Vector3 Water{2, 0, 0};
inline constexpr lb::Vector3 Untagged{6, 0, 0};
inline constexpr lb::Vector3 Bed{10, 0, 0};
// Under the low ceiling, and in front of it (its south edge is at z = 6).
inline constexpr lb::Vector3 UnderRoof{-3, 0, 8};
inline constexpr lb::Vector3 BeforeRoof{-3, 0, 4.5f};
inline constexpr lb::Vector3 HidingZone{-10.5f, 0, 12.5f};
// The bed (1 x 2, its long side along z) and the locker, centres on the floor.
inline constexpr lb::Vector3 BedPlace{11, 0, 5};
inline constexpr lb::Vector3 LockerPlace{11.65f, 0, 8.5f};
// Platform tops; their south edges are at z = 10, open floor below.
inline constexpr float LowLedgeHeight = 0.8f;
inline constexpr float HighLedgeHeight = 6.0f;
inline constexpr lb::Vector3 LowLedge{3, LowLedgeHeight, 11};
inline constexpr lb::Vector3 HighLedge{9, HighLedgeHeight, 11};
inline constexpr float LowCeilingBottom = 1.4f;
// The gallery: pedestals whose tops are at PedestalHeight, in rows of GalleryRowLength.
inline constexpr float PedestalHeight = 1.5f;
inline constexpr int GalleryRowLength = 13;
inline constexpr float GalleryRowZ[3] = {19.5f, 23.0f, 26.5f};
inline constexpr lb::Vector3 Doorway{-7.5f, 0, 16.25f};
// Top centre of the pedestal of the catalogue's n-th item.
lb::Vector3 Pedestal(int n);
// Where to stand (floor height) to face the pedestal of an item, yaw 0, with it in reach of the aim.
lb::Vector3 BeforeItem(std::string_view item);
// Hint targets of the gallery (item -> where it is used).
inline constexpr lb::Vector3 RedKeyHintTarget{8, 0, 14};
inline constexpr lb::Vector3 HammerHintTarget{-8, 0, 28};
// The doorways (threshold centres); each leaf swings north, away from a player coming from the south.
inline constexpr lb::Vector3 PlainDoor{1.5f, 0, 7};
inline constexpr lb::Vector3 RedDoor{4, 0, 7};
inline constexpr lb::Vector3 HacksawGrate{6.5f, 0, 7};
inline constexpr lb::Vector3 GreenCardDoor{9, 0, 7};
inline constexpr lb::Vector3 MetalDoor{-8.5f, 0, 8};
// The locker's doorway faces east; its cabinet reaches back to the west wall.
inline constexpr lb::Vector3 Locker{-10.6f, 0, 5.5f};
// A kill pit north of the low ceiling (centre of its floor, its size) and where it gives back
// what the player carried, outside it.
// Where the clown sleeps until shown, and goes back to at each respawn.
inline constexpr lb::Vector3 ClownHome{10, 0, 27};
inline constexpr lb::Vector3 KillPit{-3, 0, 13.5f};
inline constexpr lb::Vector3 KillPitSize{2, 2, 2};
inline constexpr lb::Vector3 KillPitDrop{-1, 0.5f, 12.5f};
// Where to stand (floor height) to face a doorway with yaw 0, its leaf in reach of the aim.
inline constexpr lb::Vector3 BeforeDoor(lb::Vector3 doorway) { return {doorway.x, 0, doorway.z - 1.2f}; }
}  // namespace TestRoomSpots

void BuildTestRoom(lb::Scene& scene);
void RegisterTestRoomScene(lb::Engine& engine);

}  // namespace game
