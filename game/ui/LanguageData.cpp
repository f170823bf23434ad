/*
 * Settles the language, loads its file and serves the scene's texts by id. Awake takes idLanguage
 * from the stored preference, or else from the system language, before ChoiseLanguageFile turns it
 * into a loaded languageFile. languageText is then a copy of one table of that file, and Text
 * reads from the copy, so a switch from the list has to reload the file and copy again. A load
 * that fails falls back to English and, if that fails too, to empty tables.
 */
#include "game/ui/LanguageData.h"

#include "game/framework/PrefKeys.h"

namespace game {

LB_REGISTER(LanguageData)

int Languages::IdForSystemLanguage(SystemLanguage language) {
    // The numbers index Languages::kFiles, so the two must change together: German gives 10, and
    // kFiles[10] is german.json. An unlisted language gets 0, English.
    switch (language) {
        case SystemLanguage::Russian: return 1;
        case SystemLanguage::Turkish: return 2;
        case SystemLanguage::Polish: return 3;
        case SystemLanguage::Ukrainian: return 4;
        case SystemLanguage::Belarusian: return 5;
        case SystemLanguage::French: return 6;
        case SystemLanguage::Italian: return 7;
        case SystemLanguage::Spanish: return 8;
        case SystemLanguage::Portuguese: return 9;
        case SystemLanguage::German: return 10;
        case SystemLanguage::Indonesian: return 12;
        default: return 0;
    }
}

void LanguageData::Awake() {
    Preferences& prefs = engine().prefs();
    if (HasPref(prefs, PrefKeys::Language)) {
        idLanguage = GetPref(prefs, PrefKeys::Language);
    } else {
        // The result is stored at once, so later starts take the branch above even if the system
        // language has changed.
        idLanguage = Languages::IdForSystemLanguage(PlatformServices::Of(engine()).platform().systemLanguage());
        LanguageSave();
    }
    ChoiseLanguageFile();
    if (ifLanguageSelecter) {
        if (Dropdown* list = dropdown.Get())
            list->SetValue(idLanguage);
        else
            engine().log().Warning(DebugName() + ": has the language list switched on but no drop-down");
    }
    if (auto* table = languageFile.Table(idTranslate))
        languageText = *table;
    else
        engine().log().Warning(DebugName() + ": idTranslate " + std::to_string(idTranslate) +
                               " names no text table (0 to 5); the scene has no texts");
}

void LanguageData::LanguageSave() {
    Preferences& prefs = engine().prefs();
    SetPref(prefs, PrefKeys::Language, idLanguage);
    prefs.Save();
}

// Switches without storing the choice; that is left to LanguageSave. isTranslating stays true
// until the delayed TranslateSelecter clears it.
void LanguageData::LanguageSelecter() {
    if (Dropdown* list = dropdown.Get()) idLanguage = list->value();
    isTranslating = true;
    LanguageApplay();
    Invoke("TranslateSelecter", 0.0005f);
}

void LanguageData::LanguageApplay() {
    ChoiseLanguageFile();
    // Takes the main menu's table whatever idTranslate says, as the language list belongs to that
    // scene.
    languageText = languageFile.translateMainMenu;
    reportedIds_.clear();
}

void LanguageData::TranslateSelecter() { isTranslating = false; }

void LanguageData::ChoiseLanguageFile() {
    // An id outside 0 to 12 leaves the name as it was; if that is empty, LoadFile refuses it and
    // English is tried.
    if (idLanguage >= 0 && idLanguage < Languages::kCount) nameLanguageFile = Languages::kFiles[idLanguage];
    if (engine().assets().root().empty()) engine().assets().SetRoot(engine().options().contentDir);
    if (LoadFile(nameLanguageFile)) return;
    if (nameLanguageFile != Languages::kFallbackFile && LoadFile(Languages::kFallbackFile)) {
        engine().log().Warning(DebugName() + ": showing \"" + Languages::kFallbackFile + "\" instead of \"" +
                               nameLanguageFile + "\"");
        return;
    }
    // Clears the previous language's tables, which a failed LoadFile leaves untouched.
    languageFile = LanguageFile{};
    engine().log().Error(DebugName() + ": no language file could be loaded; texts stay empty");
}

bool LanguageData::LoadFile(const std::string& name) {
    Log& log = engine().log();
    if (name.empty()) {
        log.Warning(DebugName() + ": language id " + std::to_string(idLanguage) + " has no language file");
        return false;
    }
    auto text = engine().assets().ReadText(name);
    if (!text) {
        log.Warning(DebugName() + ": language file \"" + name + "\" is missing or unreadable");
        return false;
    }
    std::string error;
    std::vector<std::string> badTables;
    auto parsed = LanguageFile::Parse(*text, &error, &badTables);
    if (!parsed) {
        log.Warning(DebugName() + ": language file \"" + name + "\" is " + error);
        return false;
    }
    if (!badTables.empty()) {
        std::string names;
        for (const auto& t : badTables) names += (names.empty() ? "" : ", ") + t;
        log.Warning(DebugName() + ": language file \"" + name +
                    "\" lacks a list of texts for: " + names + " (left empty)");
    }
    // Assigned only once parsing has succeeded. Bad tables do not fail the load; they just stay
    // empty.
    languageFile = std::move(*parsed);
    return true;
}

// The result refers into languageText or to a static empty string. Reassigning languageText can
// invalidate the former, so a caller that keeps a text must copy it.
const std::string& LanguageData::Text(int id) const {
    static const std::string kEmpty;
    if (id >= 0 && id < static_cast<int>(languageText.size())) return languageText[id];
    // insert reports true only for a new id, which limits the warning to once per id until
    // LanguageApplay clears the set.
    if (reportedIds_.insert(id).second)
        engine().log().Warning(DebugName() + ": text id " + std::to_string(id) + " is outside the table " +
                               LanguageFile::TableName(idTranslate) + " of \"" + nameLanguageFile + "\" (" +
                               std::to_string(languageText.size()) + " texts)");
    return kEmpty;
}

}  // namespace game
