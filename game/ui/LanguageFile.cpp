#include "game/ui/LanguageFile.h"

#include <nlohmann/json.hpp>

namespace game {

namespace {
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
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        if (error) *error = "not valid JSON";
        return std::nullopt;
    }
    if (!j.is_object()) {
        if (error) *error = "not a JSON object";
        return std::nullopt;
    }
    LanguageFile file;
    for (int t = 0; t < kTableCount; ++t) {
        auto it = j.find(kTableNames[t]);
        bool ok = it != j.end() && it->is_array();
        if (ok)
            for (const auto& s : *it) ok = ok && s.is_string();
        if (!ok) {
            if (badTables) badTables->push_back(kTableNames[t]);
            continue;
        }
        auto& table = *file.Table(t);
        table.reserve(it->size());
        for (const auto& s : *it) table.push_back(s.get<std::string>());
    }
    return file;
}

}  // namespace game
