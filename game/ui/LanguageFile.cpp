/*
 * Turns the JSON text of a language file into six string tables and maps a table number to its
 * name or its vector. Parse ties the two together: it looks up each name in the JSON and fills the
 * vector of the same number.
 */
#include "game/ui/LanguageFile.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonLimits.h"

namespace game {

namespace {
// The order must match the cases in Table and the TableId values, or texts would land in another
// scene's table.
constexpr const char* kTableNames[LanguageFile::kTableCount] = {
    "translateLoadingScreen", "translateMainMenu",  "translateGameplay",
    "translateGameOver",      "translateWinScreen", "translateFailScreen",
};
}  // namespace

const char* LanguageFile::TableName(int idTranslate) {
    if (idTranslate < 0 || idTranslate >= kTableCount) return "";
    return kTableNames[idTranslate];
}

std::vector<std::string>* LanguageFile::Table(int idTranslate) {
    switch (idTranslate) {
        case 0: return &translateLoadingScreen;
        case 1: return &translateMainMenu;
        case 2: return &translateGameplay;
        case 3: return &translateGameOver;
        case 4: return &translateWinScreen;
        case 5: return &translateFailScreen;
        default: return nullptr;
    }
}

std::optional<LanguageFile> LanguageFile::Parse(std::string_view text, std::string* error,
                                                std::vector<std::string>* badTables) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::string why;
    std::optional<nlohmann::json> parsed = lb::ParseJsonText(text, why);
    if (!parsed) {
        // Cuts the parser's detail from syntax errors; other reasons pass through whole.
        if (error) *error = why.starts_with("not valid JSON") ? "not valid JSON" : why;
        return std::nullopt;
    }
    const nlohmann::json& j = *parsed;
    if (!j.is_object()) {
        if (error) *error = "not a JSON object";
        return std::nullopt;
    }
    LanguageFile file;
    for (int t = 0; t < kTableCount; ++t) {
        auto it = j.find(kTableNames[t]);
        bool ok = it != j.end() && it->is_array();
        // One element that is not a string rejects the whole table, since skipping it would shift
        // the ids of the texts after it.
        if (ok)
            for (const auto& s : *it) ok = ok && s.is_string();
        if (!ok) {
            if (badTables) badTables->push_back(kTableNames[t]);
            continue;
        }
        // Table gives no null here, because t stays within 0 to 5.
        auto& table = *file.Table(t);
        table.reserve(it->size());
        for (const auto& s : *it) table.push_back(s.get<std::string>());
    }
    return file;
}

}  // namespace game
