#include "game/flow/WinLevelSystem.h"

#include "game/enemy/Enemy.h"
#include "game/flow/TimeLevelComplite.h"
#include "game/framework/PrefKeys.h"
#include "game/services/Ads.h"

namespace game {

LB_REGISTER(WinLevelSystem)

namespace {
void Show(const Ref<SceneObject>& o, bool shown) {
    if (SceneObject* obj = o.Get()) obj->SetActive(shown);
}
}  // namespace

void WinLevelSystem::Run() {
    if (!isWin || finished_) return;
    // A clown destroyed before the escape has nothing left to switch off.
    if (Enemy* clown = enemy.Get()) clown->SetEnabled(false);
    Show(musicScene, false);
    Show(mainCanvas, false);
    Show(escapeCanvas, true);
    if (Image* fade = image.Get(); fade && fade->color.a <= 1) fade->color.a += kFadeSpeed * engine().deltaTime();

    timeWin -= engine().deltaTime();
    if (timeWin > 0) return;
    finished_ = true;
    StoreResult();
    const std::string scene = FinalScene();
    Ads::SendFinalToAnalytics(scene, timeLevelComplite->Rounded().minutes);
    if (scene.empty()) {
        engine().log().Error("WinLevelSystem on \"" + object().Path() + "\": no final scene for exit type " +
                             std::to_string(typeWin) + "; the run stays on the escape screen");
        return;
    }
    engine().LoadScene(scene);
}

void WinLevelSystem::StoreResult() {
    // The stored seconds are the clock's rounded ones with a full minute carried over, so that
    // the win screen and the records never see 60 seconds.
    const TimeLevelComplite::WholeTime t = timeLevelComplite->Rounded();
    Preferences& prefs = engine().prefs();
    SetPref(prefs, PrefKeys::Minutes, std::to_string(t.minutes));
    SetPref(prefs, PrefKeys::Seconds, std::to_string(t.seconds));
    SetPref(prefs, PrefKeys::Ending, isEnemyWin ? 1 : 0);
    prefs.Save();
}

std::string WinLevelSystem::FinalScene() const {
    const std::vector<std::string>& scenes = isEnemyWin ? goodFinalScenes : badFinalScenes;
    if (typeWin >= 0 && static_cast<size_t>(typeWin) < scenes.size() && !scenes[typeWin].empty()) return scenes[typeWin];
    // A misconfigured exit still ends the run: the first final scene of the same ending.
    for (const std::string& s : scenes)
        if (!s.empty()) {
            engine().log().Warning("WinLevelSystem on \"" + object().Path() + "\": no " +
                                   (isEnemyWin ? "good" : "bad") + " final scene for exit type " +
                                   std::to_string(typeWin) + "; loading \"" + s + "\"");
            return s;
        }
    return {};
}

}  // namespace game
