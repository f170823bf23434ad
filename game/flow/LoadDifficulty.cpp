#include "game/flow/LoadDifficulty.h"

#include "game/enemy/Enemy.h"
#include "game/framework/PrefKeys.h"

namespace game {

LB_REGISTER(LoadDifficulty)

void LoadDifficulty::Start() {
    const Preferences& prefs = engine().prefs();
    if (!HasPref(prefs, PrefKeys::Difficulty)) {
        NormalDiffType();
        return;
    }
    // Compared exactly: only the four whole numbers the menu's slider stores name a level.
    const float v = GetPref(prefs, PrefKeys::Difficulty);
    if (v == 0) GhostDiffType();
    else if (v == 1) EeasyDiffType();
    else if (v == 2) NormalDiffType();
    else if (v == 3) HardDiffType();
    else
        engine().log().Info("LoadDifficulty on \"" + object().Path() + "\": stored difficulty " + std::to_string(v) +
                            " is no level; the clown keeps the scene's values");
}

void LoadDifficulty::GhostDiffType() { Apply(kGhost); }
void LoadDifficulty::EeasyDiffType() { Apply(kEasy); }
void LoadDifficulty::NormalDiffType() { Apply(kNormal); }
void LoadDifficulty::HardDiffType() { Apply(kHard); }

void LoadDifficulty::Apply(const Level& level) {
    if (Enemy* e = enemy.Get()) {
        e->ghostMode = level.ghostMode;
        e->speedEvil = level.speedEvil;
        e->speedFast = level.speedFast;
        e->speedLow = level.speedLow;
        e->speedCrouch = level.speedCrouch;
    } else {
        engine().log().Warning("LoadDifficulty on \"" + object().Path() + "\": enemy is not set; no clown to tune");
    }
    doorNoiseDistance = level.doorNoiseDistance;
    objectNoiseDistance = level.objectNoiseDistance;
    if (SceneObject* camera = dopCamera.Get()) camera->SetActive(level.dopCamera);
}

}  // namespace game
