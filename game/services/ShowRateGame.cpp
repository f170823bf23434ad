/*
 * Steps a stored preference from unset to 1 to 0, and the step from 1 to 0 schedules Show.
 */
#include "game/services/ShowRateGame.h"

#include "game/framework/PrefKeys.h"

namespace game {

LB_REGISTER(ShowRateGame)

void ShowRateGame::Start() {
    Preferences& prefs = engine().prefs();
    const bool stored = HasPref(prefs, PrefKeys::ShowRateGame);
    const int state = GetPref(prefs, PrefKeys::ShowRateGame);
    if (stored && state == 1) {
        SetPref(prefs, PrefKeys::ShowRateGame, 0);
        // Saved before the delay starts, so leaving the scene within it does not bring the prompt
        // back.
        prefs.Save();
        Invoke("Show", kShowDelay);
    } else if (!stored || state != 0) {
        SetPref(prefs, PrefKeys::ShowRateGame, 1);
        prefs.Save();
    }
}

void ShowRateGame::Show() {
    perehodAnim->SetTrigger("PerehodMenu");
    mainCanvas->SetActive(false);
    rateCanvas->SetActive(true);
}

}  // namespace game
