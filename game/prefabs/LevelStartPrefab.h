#pragma once
// The objects that open and close a run in a gameplay scene: the television the introduction is
// watched on (with its on and off looks and three viewpoints), the spoken introduction with its
// subtitle and skip button, the play clock, the difficulty tuning, and the escape button with the
// win sequence and its fade screen.
#include <string>

#include "game/prefabs/PlayerPrefab.h"

namespace game {

class DialogueStartSystem;
class StartLevel;
class SkipStartButton;
class TimeLevelComplite;
class LoadDifficulty;
class EscapeButton;
class WinLevelSystem;
class Enemy;

struct LevelStartHandles {
    SceneObject* television = nullptr;
    SceneObject* tvOn = nullptr;
    SceneObject* tvOff = nullptr;
    SceneObject* introInterface = nullptr;  // subtitle and skip button, apart from the game interface
    DialogueStartSystem* dialogue = nullptr;
    StartLevel* startLevel = nullptr;
    SceneObject* skipButton = nullptr;
    TimeLevelComplite* clock = nullptr;
    LoadDifficulty* loadDifficulty = nullptr;
    SceneObject* dopCamera = nullptr;
    SceneObject* music = nullptr;
    SceneObject* escapeButton = nullptr;  // hidden on the game interface until an exit shows it
    EscapeButton* escape = nullptr;
    WinLevelSystem* win = nullptr;
    SceneObject* escapeInterface = nullptr;
};

// Interface pieces shared by the flow's scenes.
namespace FlowUI {
// A full-screen canvas drawn above `sortingOrder` lower ones.
SceneObject* Canvas(Scene& scene, const std::string& name, int sortingOrder = 0, SceneObject* parent = nullptr);
RectTransform* Place(SceneObject* o, Vector2 anchor, Vector2 position, Vector2 size);
// A text; with a language table it is translated from `textId` when the scene starts.
Text* Label(Scene& scene, SceneObject* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
            int fontSize, LanguageData* language = nullptr, int textId = -1);
// A button with its picture and a translated label.
SceneObject* Button(Scene& scene, SceneObject* parent, const std::string& name, Vector2 anchor, Vector2 position,
                    LanguageData* language, int textId, Vector2 size = {320, 110});
// The scene's text table (object "LanguageData"), made when missing.
LanguageData* SceneLanguage(Scene& scene, int idTranslate);
}  // namespace FlowUI

// Builds them in front of the player, with the television `tvDistance` ahead of the player's
// start. The clown is tuned for the stored difficulty and switched off at the win.
// `clownAppears` off leaves a dormant stand-in clown hidden when the introduction ends.
LevelStartHandles BuildLevelStart(Scene& scene, const PlayerHandles& player, Enemy* clown, bool clownAppears = true,
                                  float tvDistance = 3);

// Ends the introduction of a freshly loaded scene before its first frame, as if it had played:
// the player can move at once (tests and tools that start in a gameplay scene).
void FinishIntroNow(Scene& scene);

}  // namespace game
