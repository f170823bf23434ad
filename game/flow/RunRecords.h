#pragma once
// Reading the stored run times, shared by the win screen and the menu's record panel.
#include <optional>
#include <string>

#include "game/framework/PrefKeys.h"

namespace game {

// The record keys of one difficulty level.
struct RecordKeys {
    PrefKey<std::string> minutes;
    PrefKey<std::string> seconds;
    PrefKey<int> ending;
};
// Slots 0 easy, 1 normal, 2 hard: the ghost level keeps no record.
inline constexpr RecordKeys kRecordKeys[3] = {
    {PrefKeys::EasyMinutes, PrefKeys::EasySeconds, PrefKeys::EasyEnding},
    {PrefKeys::NormalMinutes, PrefKeys::NormalSeconds, PrefKeys::NormalEnding},
    {PrefKeys::HardMinutes, PrefKeys::HardSeconds, PrefKeys::HardEnding},
};

// A stored time text as a whole number; none when the text is not one.
std::optional<int> ParseStoredNumber(const std::string& text);

// "mm:ss" with a leading 0 below 10 on both sides. Texts that are no numbers are shown as they are.
std::string FormatStoredTime(const std::string& minutes, const std::string& seconds);

}  // namespace game
