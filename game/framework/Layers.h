#pragma once
// Every physics layer the game uses, by name and number, in one table. The engine learns the
// names from it (NameGameLayers), and masks are built from names, so a number appears only here.
//
//   0  Default          floors, walls, furniture: ground for the feet checkers, hit by every ray
//   2  Ignore Raycast   volumes that must neither block the aim nor the clown's rays
//   6  RobotChecker     the robot clown's sensing volumes
//   8  Player           the player's own capsule, left out of every player mask
//   9  LowRoof          low ceilings the player may not stand up under; also counts as ground
//  10  Hiding           hiding-zone trigger volumes under beds and in lockers
//  12  Clown            the clown's own capsule, left out of its ray mask
//  13  LowPassage       trigger volumes of low passages, where the clown crouches
//  14  ColliderDontRay  colliders the aim passes through
//  15  ClownClear       objects near which the clown drops nothing
//  17  AIChecker        volumes only the clown's rays and body deal with (the metal door's checkers)
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace lb {
class Engine;
}

namespace game::Layers {

struct NamedLayer {
    std::string_view name;
    int number;
};

inline constexpr NamedLayer Table[] = {
    {"Default", 0},      {"Ignore Raycast", 2}, {"RobotChecker", 6},     {"Player", 8},
    {"LowRoof", 9},      {"Hiding", 10},        {"Clown", 12},           {"LowPassage", 13},
    {"ColliderDontRay", 14}, {"ClownClear", 15}, {"AIChecker", 17},
};

// The number of a layer of the table; a name not in it does not compile where a constant is needed.
constexpr int Number(std::string_view name) {
    for (const NamedLayer& l : Table)
        if (l.name == name) return l.number;
    throw "not a layer of the game";
}

constexpr uint32_t Mask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view n : names) mask |= 1u << Number(n);
    return mask;
}

inline constexpr int Default = Number("Default");
inline constexpr int IgnoreRaycast = Number("Ignore Raycast");
inline constexpr int Player = Number("Player");
inline constexpr int LowRoof = Number("LowRoof");
inline constexpr int Hiding = Number("Hiding");
inline constexpr int Clown = Number("Clown");
inline constexpr int LowPassage = Number("LowPassage");
inline constexpr int ClownClear = Number("ClownClear");
inline constexpr int AIChecker = Number("AIChecker");

// The player's checks.
inline constexpr uint32_t PlayerGround = Mask({"Default", "LowRoof"});
inline constexpr uint32_t PlayerRoof = Mask({"LowRoof"});
inline constexpr uint32_t PlayerHidden = Mask({"Hiding"});
// What the aim sees: scenery, items and doors (not the player, not the hiding zones).
inline constexpr uint32_t PlayerAim = Mask({"Default", "LowRoof"});
// What the player's shots hit: what the aim sees, and the clown's own body.
inline constexpr uint32_t PlayerShot = Mask({"Default", "LowRoof", "Clown"});
// What counts as a wall right in front of the player (where a dropped item may not go).
inline constexpr uint32_t ItemWall = Mask({"Default"});
// The clown's checks: where it crouches, where it drops nothing, and what its rays can hit
// (scenery, the player, low roofs and the metal-door checker).
inline constexpr uint32_t ClownCrouch = Mask({"LowPassage"});
inline constexpr uint32_t ClownClearArea = Mask({"ClownClear"});
inline constexpr uint32_t ClownRay = Mask({"Default", "Player", "LowRoof", "AIChecker"});

// Gives the engine the names of the table's layers.
void NameGameLayers(lb::Engine& engine);

}  // namespace game::Layers
