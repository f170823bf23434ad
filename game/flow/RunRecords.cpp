/*
 * Parses stored time texts strictly and pads them for display. FormatStoredTime uses the parsed
 * numbers only to decide on the zeros and puts out the original texts, so "4" and "30" give
 * "04:30".
 */
#include "game/flow/RunRecords.h"

#include <charconv>

namespace game {

std::optional<int> ParseStoredNumber(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The ptr check rejects trailing characters: for "12a" from_chars succeeds with 12 but stops
    // before the end, so the result is none.
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

std::string FormatStoredTime(const std::string& minutes, const std::string& seconds) {
    const std::optional<int> m = ParseStoredNumber(minutes), s = ParseStoredNumber(seconds);
    std::string out = (m && *m < 10 ? "0" : "") + minutes;
    out += s && *s < 10 ? ":0" : ":";
    return out + seconds;
}

}  // namespace game
