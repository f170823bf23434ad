#pragma once
// Every item of the game by its name. Items are identified everywhere by this string, which every
// item object carries as the tagName of its NameObject; doors and objects name the item they accept.
#include <array>
#include <string_view>

namespace game::Items {

inline constexpr const char* WhiteKey = "White key";
inline constexpr const char* RedKey = "Red key";
inline constexpr const char* YellowKey = "Yellow key";
inline constexpr const char* GreenKey = "Green key";
inline constexpr const char* RedCard = "Red card";
inline constexpr const char* GreenCard = "Green card";
inline constexpr const char* YellowCard = "Yellow card";
inline constexpr const char* OldKey = "Old key";
inline constexpr const char* Hacksaw = "Hacksaw";
inline constexpr const char* ExitKey = "Exit key";
inline constexpr const char* SecretKey = "Secret key";
inline constexpr const char* Screwdriver = "Screwdriver";
inline constexpr const char* Crowbar = "Crowbar";
inline constexpr const char* Hammer = "Hammer";
inline constexpr const char* Pickaxe = "Pickaxe";
inline constexpr const char* PartOfTheLadder = "Part of the ladder";
inline constexpr const char* Fuse = "Fuse";
inline constexpr const char* GasolineCanister = "Gasoline canister";
inline constexpr const char* GeneratorArm = "Generator arm";
inline constexpr const char* Lighter = "Lighter";
inline constexpr const char* PartOfThePicture = "Part of the picture";
inline constexpr const char* PartOfMask1 = "Part of mask 1";
inline constexpr const char* PartOfMask2 = "Part of mask 2";
inline constexpr const char* Pizza = "Pizza";
inline constexpr const char* PartOfThePuzzle1 = "Part of the puzzle 1";
inline constexpr const char* PartOfThePuzzle2 = "Part of the puzzle 2";
inline constexpr const char* Cheese = "Cheese";
inline constexpr const char* BugSpray = "Bug spray";
inline constexpr const char* Neutralizer = "Neutralizer";
inline constexpr const char* Glue = "Glue";
inline constexpr const char* Shotgun = "Shotgun";
inline constexpr const char* Taser = "Taser";
inline constexpr const char* LockPick = "Lock pick";
inline constexpr const char* SetOfLockPicks = "Set of lock picks";
inline constexpr const char* BonusAttemptTicket = "Bonus attempt ticket";
inline constexpr const char* GiftBox = "Gift box";
inline constexpr const char* ScreamerBox = "Screamer box";

enum class Kind {
    HeldConsumed,  // leaves the hand when used
    HeldKept,      // stays in the hand
    HeldDropped,   // used by dropping it somewhere (the ritual, the rat)
    Weapon,        // fires through the shoot button
    Counter,       // adds to a counter, never enters a hand
    Box,           // opens where it stands
};

struct Entry {
    std::string_view name;
    Kind kind;
};

inline constexpr std::array<Entry, 37> Catalogue{{
    {WhiteKey, Kind::HeldConsumed},       {RedKey, Kind::HeldConsumed},          {YellowKey, Kind::HeldConsumed},
    {GreenKey, Kind::HeldConsumed},       {RedCard, Kind::HeldConsumed},         {GreenCard, Kind::HeldConsumed},
    {YellowCard, Kind::HeldConsumed},     {OldKey, Kind::HeldConsumed},          {Hacksaw, Kind::HeldKept},
    {ExitKey, Kind::HeldConsumed},        {SecretKey, Kind::HeldConsumed},       {Screwdriver, Kind::HeldKept},
    {Crowbar, Kind::HeldKept},            {Hammer, Kind::HeldKept},              {Pickaxe, Kind::HeldKept},
    {PartOfTheLadder, Kind::HeldConsumed}, {Fuse, Kind::HeldConsumed},           {GasolineCanister, Kind::HeldKept},
    {GeneratorArm, Kind::HeldConsumed},   {Lighter, Kind::HeldKept},             {PartOfThePicture, Kind::HeldConsumed},
    {PartOfMask1, Kind::HeldConsumed},    {PartOfMask2, Kind::HeldConsumed},     {Pizza, Kind::HeldDropped},
    {PartOfThePuzzle1, Kind::HeldConsumed}, {PartOfThePuzzle2, Kind::HeldConsumed}, {Cheese, Kind::HeldDropped},
    {BugSpray, Kind::Weapon},             {Neutralizer, Kind::Weapon},           {Glue, Kind::Weapon},
    {Shotgun, Kind::Weapon},              {Taser, Kind::Weapon},                 {LockPick, Kind::Counter},
    {SetOfLockPicks, Kind::Counter},      {BonusAttemptTicket, Kind::Counter},   {GiftBox, Kind::Box},
    {ScreamerBox, Kind::Box},
}};

// Whether an item goes into a hand when picked up.
constexpr bool IsHeld(std::string_view name) {
    for (const auto& e : Catalogue)
        if (e.name == name) return e.kind != Kind::Counter && e.kind != Kind::Box;
    return false;
}

}  // namespace game::Items
