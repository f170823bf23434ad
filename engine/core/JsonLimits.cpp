/*
 * Screens JSON text with one flat scan before it reaches the parser, so oversized or deeply nested
 * input is refused without any recursion. ParseJsonText runs that scan first, then turns either a
 * refusal or a parser exception into a reason string and an empty result.
 */
#include "engine/core/JsonLimits.h"

namespace lb {

std::string JsonBeyondLimits(std::string_view text, const JsonLimits& limits, int* line) {
    if (line) *line = 1;
    if (text.size() > limits.maxBytes)
        return "larger than " + std::to_string(limits.maxBytes / 1024) + " KB (" + std::to_string(text.size() / 1024) +
               " KB)";
    int depth = 0, at = 1;
    bool inString = false, escape = false;
    for (char c : text) {
        if (c == '\n') ++at;
        if (inString) {
            // The character after a backslash is passed over, so an escaped quote does not end the
            // string and the brackets behind it stay uncounted.
            if (escape) escape = false;
            else if (c == '\\') escape = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            // With maxDepth 8, the eighth open bracket passes and the ninth is refused.
            if (++depth > limits.maxDepth) {
                if (line) *line = at;
                return "nested deeper than " + std::to_string(limits.maxDepth) + " levels";
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return "";
}

std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string& why, const JsonLimits& limits) {
    why = JsonBeyondLimits(text, limits);
    if (!why.empty()) return std::nullopt;
    try {
        nlohmann::json j = nlohmann::json::parse(text);
        return j;
    } catch (const nlohmann::json::exception& e) {
        why = std::string("not valid JSON: ") + e.what();
    }
    return std::nullopt;
}

}  // namespace lb
