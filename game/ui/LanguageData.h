#pragma once
// The scene's text table. Loads the current language's file when the scene starts, exposes the
// table of this scene as `languageText`, and switches language from the main menu's list.
#include <array>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/ui/UI.h"
#include "game/framework/GameTypes.h"
#include "game/ui/LanguageFile.h"

namespace game {

namespace Languages {
inline constexpr int kCount = 13;
// Indexed by language id; the main menu's list has its options in this order.
inline constexpr std::array<const char*, kCount> kFiles{
    "english.json", "russian.json", "turkish.json",    "polish.json", "ukrainian.json",
    "belarusian.json", "french.json", "italian.json",  "spanish.json", "portuguese.json",
    "german.json",  "hindi.json",   "indonesian.json",
};
inline constexpr const char* kFallbackFile = "english.json";
// The id chosen at first start. Hindi is only ever picked by the player.
int IdForSystemLanguage(SystemLanguage language);
}  // namespace Languages

class LanguageData : public Component {
public:
    std::vector<std::string> languageText;
    bool isTranslating = false;
    int idLanguage = 0;
    bool ifLanguageSelecter = false;
    Ref<Dropdown> dropdown;
    int idTranslate = 0;
    std::string nameLanguageFile;
    LanguageFile languageFile;

    // The language list's value-changed action.
    void LanguageSelecter();
    // Stores the current language and writes the store at once.
    void LanguageSave();

    // languageText[id]; an id outside the table reads as the empty text (logged once per id).
    const std::string& Text(int id) const;

protected:
    void Awake() override;

private:
    void LanguageApplay();
    void TranslateSelecter();
    void ChoiseLanguageFile();
    // Reads and parses one file; false (with a warning) when it is missing or not a JSON object.
    bool LoadFile(const std::string& name);

    mutable std::set<int> reportedIds_;

public:
    LB_COMPONENT(LanguageData, Component,
                 (languageText, isTranslating, idLanguage, ifLanguageSelecter, dropdown, idTranslate,
                  nameLanguageFile, languageFile),
                 (LanguageSelecter, LanguageSave, TranslateSelecter, LanguageApplay, ChoiseLanguageFile))
};

}  // namespace game
