/*
 * Shows the finished run from the preferences and, for the three levels that keep records, decides
 * whether it becomes the new one. Start reads the run's keys, switches on the ending object, picks
 * the level's name and calls UpdateRecord, which compares the run with that level's own keys. The
 * store is saved once, at the end of Start, so a record written on the way is included.
 */
#include "game/flow/RatingWinScreen.h"

#include "game/ui/LanguageData.h"

namespace game {

LB_REGISTER(RatingWinScreen)

namespace {

// A stored number that is not one (a damaged store) counts as 0, with a warning naming the key.
int StoredNumber(Engine& engine, const std::string& text, const char* key) {
    if (std::optional<int> v = ParseStoredNumber(text)) return *v;
    engine.log().Warning(std::string("RatingWinScreen: stored \"") + key + "\" is \"" + text +
                         "\", not a whole number; read as 0");
    return 0;
}

}  // namespace

void RatingWinScreen::Start() {
    Preferences& prefs = engine().prefs();
    const std::string minutes = GetPref(prefs, PrefKeys::Minutes), seconds = GetPref(prefs, PrefKeys::Seconds);
    if (Text* t = timeScale.Get()) t->text = FormatStoredTime(minutes, seconds);

    const bool good = GetPref(prefs, PrefKeys::Ending) == 1;
    const size_t shown = good ? 1 : 0;
    // The other ending's object is not touched, so it has to start hidden.
    if (shown < endingTypes.size() && endingTypes[shown]) endingTypes[shown]->SetActive(true);
    else engine().log().Warning("RatingWinScreen on \"" + object().Path() + "\": no object for the " +
                                (good ? "good" : "bad") + " ending");

    // An absent key reads as 0, the ghost level, which keeps no record.
    const float level = GetPref(prefs, PrefKeys::Difficulty, 0.0f);
    std::string name;
    if (level == 0) {
        name = Name(ghostName);
    } else if (level == 1 || level == 2 || level == 3) {
        // Levels 1 to 3 map to slots 0 to 2: normal is level 2 and uses kRecordKeys[1].
        const int slot = static_cast<int>(level) - 1;
        name = Name(slot == 0 ? easyName : slot == 1 ? normalName : hardName);
        UpdateRecord(kRecordKeys[slot]);
    }
    // A level other than 0, 1, 2 or 3, or a missing languageData, leaves the name empty, and the
    // label then keeps its text.
    if (Text* t = diffType.Get(); t && !name.empty()) t->text = name;
    prefs.Save();
}

std::string RatingWinScreen::Name(int textId) const {
    if (const LanguageData* language = languageData.Get()) return language->Text(textId);
    engine().log().Warning("RatingWinScreen on \"" + object().Path() + "\": languageData is not set; no level name");
    return {};
}

void RatingWinScreen::UpdateRecord(const RecordKeys& keys) {
    Preferences& prefs = engine().prefs();
    const std::string runMinutes = GetPref(prefs, PrefKeys::Minutes), runSeconds = GetPref(prefs, PrefKeys::Seconds);
    // Reduced to 0 or 1, so a value other than 1 is compared and stored as a bad ending.
    const int runEnding = GetPref(prefs, PrefKeys::Ending) == 1 ? 1 : 0;
    auto take = [&] {
        if (SceneObject* bar = newRecordBar.Get()) bar->SetActive(true);
        SetPref(prefs, keys.ending, runEnding);
        SetPref(prefs, keys.minutes, runMinutes);
        SetPref(prefs, keys.seconds, runSeconds);
    };

    // The first run on a level finds no seconds key and becomes the record whatever its ending.
    if (!HasPref(prefs, keys.seconds)) {
        take();
        return;
    }
    const int recordEnding = GetPref(prefs, keys.ending);
    if (recordEnding == runEnding) {
        const int rm = StoredNumber(engine(), GetPref(prefs, keys.minutes), keys.minutes.name);
        const int rs = StoredNumber(engine(), GetPref(prefs, keys.seconds), keys.seconds.name);
        const int m = StoredNumber(engine(), runMinutes, PrefKeys::Minutes.name);
        const int s = StoredNumber(engine(), runSeconds, PrefKeys::Seconds.name);
        // Minutes decide first and seconds break a tie: a record of 4:50 gives way to a run of
        // 5:10, while an equal time keeps the old record.
        if (rm < m || (rm == m && rs < s)) take();
    } else if (recordEnding == 0 && runEnding == 1) {
        take();
    }
    // A good-ending record is never replaced by a bad-ending run.
}

}  // namespace game
