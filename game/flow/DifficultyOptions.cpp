/*
 * Turns the slider's value into a pair of texts and saves that value as the Difficulty preference.
 */
#include "game/flow/DifficultyOptions.h"

#include "game/framework/PrefKeys.h"
#include "game/ui/LanguageData.h"

namespace game {

LB_REGISTER(DifficultyOptions)

void DifficultyOptions::DifficultyApply() {
    const float v = difficultySlider->value();
    if (v == 0 || v == 1 || v == 2 || v == 3) {
        const int level = static_cast<int>(v);
        const LanguageData& language = *languageData;
        // Names sit at even indices, each followed by its description: level 2 reads entries 4 and
        // 5.
        nameDifficulty->text = language.Text(textId[2 * level]);
        textDifficulty->text = language.Text(textId[2 * level + 1]);
    }
    Preferences& prefs = engine().prefs();
    SetPref(prefs, PrefKeys::Difficulty, v);
    prefs.Save();
}

}  // namespace game
