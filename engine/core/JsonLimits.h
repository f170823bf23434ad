#pragma once
// Bounds for every JSON file the game reads from outside (content, preferences, scenarios, logs).
// The JSON library itself copes with any nesting, but copying, comparing and printing a value
// recurse once per level, so a file of a few hundred kilobytes of brackets would overflow the
// stack. Real files nest fewer than ten levels and stay under a hundred kilobytes.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace lb {

struct JsonLimits {
    size_t maxBytes;
    int maxDepth;
};
// Content files (levels, language files, scenarios, controllers, overlay texts): the largest
// shipped one is under 20 KB.
inline constexpr JsonLimits kContentJsonLimits{8u << 20, 64};
// The preferences file holds a few dozen keys: well under 4 KB in practice.
inline constexpr JsonLimits kPreferencesJsonLimits{1u << 20, 8};
// One line of the service log.
inline constexpr JsonLimits kRecordJsonLimits{64u << 10, 16};

// Why `text` is refused before parsing ("" when within the limits): too large, or nested deeper
// than the limit (counted outside strings). `line` is set to the line of the offending bracket.
std::string JsonBeyondLimits(std::string_view text, const JsonLimits& limits, int* line = nullptr);

// Parses text read from a file. None, with the reason in `why`, when it is beyond the limits or
// not valid JSON; never throws.
std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string& why,
                                            const JsonLimits& limits = kContentJsonLimits);

}  // namespace lb
