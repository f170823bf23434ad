/*
 * Gives each stored preference a compile-time type by wrapping its name in a PrefKey of that type.
 * HasPref, GetPref and SetPref are overloaded on the key, so the key alone picks the store's int,
 * float or string call. The table that closes PrefKeys repeats the names and types as run-time
 * data, so a new key has to be entered in both places.
 */
#pragma once
// The one list of keys the game keeps in the preference store, each with its single type.
#include <array>
#include <string>

#include "engine/core/Preferences.h"

namespace game {

enum class PrefType { Int, Float, String };

// T appears in no member and only steers overload choice. A key of a type other than int, float or
// std::string could be declared, but no accessor would take it.
template <class T>
struct PrefKey {
    const char* name;
};

namespace PrefKeys {
inline constexpr PrefKey<int> Language{"Language"};
inline constexpr PrefKey<float> Difficulty{"Difficulty"};
inline constexpr PrefKey<float> Sensitivity{"Sensitivity"};
inline constexpr PrefKey<float> SoundValue{"SoundValue"};
inline constexpr PrefKey<int> QualityValue{"QualityValue"};
// WinLevelSystem writes these two through std::to_string, so a reader has to parse them before
// doing arithmetic.
inline constexpr PrefKey<std::string> Minutes{"Minutes"};
inline constexpr PrefKey<std::string> Seconds{"Seconds"};
// WinLevelSystem stores 1 for the good ending and 0 for the bad one.
inline constexpr PrefKey<int> Ending{"Ending"};
inline constexpr PrefKey<std::string> EasyMinutes{"EasyMinutes"};
inline constexpr PrefKey<std::string> NormalMinutes{"NormalMinutes"};
inline constexpr PrefKey<std::string> HardMinutes{"HardMinutes"};
inline constexpr PrefKey<std::string> EasySeconds{"EasySeconds"};
inline constexpr PrefKey<std::string> NormalSeconds{"NormalSeconds"};
inline constexpr PrefKey<std::string> HardSeconds{"HardSeconds"};
inline constexpr PrefKey<int> EasyEnding{"EasyEnding"};
inline constexpr PrefKey<int> NormalEnding{"NormalEnding"};
inline constexpr PrefKey<int> HardEnding{"HardEnding"};
inline constexpr PrefKey<int> LockPicksHelp{"LockPicksHelp"};
inline constexpr PrefKey<int> TicketHelp{"TicketHelp"};
inline constexpr PrefKey<int> Christmas{"Christmas"};
inline constexpr PrefKey<int> ShowRateGame{"ShowRateGame"};
inline constexpr PrefKey<int> SkinClown{"SkinClown"};
inline constexpr PrefKey<int> WeaponClown{"WeaponClown"};
inline constexpr PrefKey<int> VhsEffectEnable{"VhsEffectEnable"};

// The array below has a fixed size of 24: a longer list does not compile, while a shorter one
// would leave entries with a null name.
struct Entry {
    const char* name;
    PrefType type;
};
// Every key with its type, for checks and tools.
inline constexpr std::array<Entry, 24> All{{
    {"Language", PrefType::Int},        {"Difficulty", PrefType::Float},   {"Sensitivity", PrefType::Float},
    {"SoundValue", PrefType::Float},    {"QualityValue", PrefType::Int},   {"Minutes", PrefType::String},
    {"Seconds", PrefType::String},      {"Ending", PrefType::Int},         {"EasyMinutes", PrefType::String},
    {"NormalMinutes", PrefType::String}, {"HardMinutes", PrefType::String}, {"EasySeconds", PrefType::String},
    {"NormalSeconds", PrefType::String}, {"HardSeconds", PrefType::String}, {"EasyEnding", PrefType::Int},
    {"NormalEnding", PrefType::Int},    {"HardEnding", PrefType::Int},     {"LockPicksHelp", PrefType::Int},
    {"TicketHelp", PrefType::Int},      {"Christmas", PrefType::Int},      {"ShowRateGame", PrefType::Int},
    {"SkinClown", PrefType::Int},       {"WeaponClown", PrefType::Int},    {"VhsEffectEnable", PrefType::Int},
}};
}  // namespace PrefKeys

// Typed access: a key is always read and written with its own type.
inline bool HasPref(const lb::Preferences& p, PrefKey<int> k) { return p.HasKey(k.name); }
inline bool HasPref(const lb::Preferences& p, PrefKey<float> k) { return p.HasKey(k.name); }
inline bool HasPref(const lb::Preferences& p, PrefKey<std::string> k) { return p.HasKey(k.name); }
// An omitted default is 0, so telling a stored 0 from an absent key takes HasPref.
inline int GetPref(const lb::Preferences& p, PrefKey<int> k, int def = 0) { return p.GetInt(k.name, def); }
inline float GetPref(const lb::Preferences& p, PrefKey<float> k, float def = 0) { return p.GetFloat(k.name, def); }
inline std::string GetPref(const lb::Preferences& p, PrefKey<std::string> k, const std::string& def = "") {
    return p.GetString(k.name, def);
}
// Only hands the value to the store; WinLevelSystem calls Save after its last SetPref.
inline void SetPref(lb::Preferences& p, PrefKey<int> k, int v) { p.SetInt(k.name, v); }
// An int argument is converted: SetPref with Difficulty and 1 passes on 1.0f.
inline void SetPref(lb::Preferences& p, PrefKey<float> k, float v) { p.SetFloat(k.name, v); }
inline void SetPref(lb::Preferences& p, PrefKey<std::string> k, const std::string& v) { p.SetString(k.name, v); }

}  // namespace game
