#include "game/scenes/GameOverScene.h"

#include "engine/render/Render.h"
#include "game/flow/FlowScenes.h"
#include "game/flow/LoadScene.h"
#include "game/prefabs/LevelStartPrefab.h"
#include "game/ui/Hints.h"
#include "game/ui/LanguageData.h"
#include "game/ui/TextIds.h"

namespace game {

void BuildGameOverScene(Scene& s) {
    namespace Ids = TextIds::GameOver;
    LanguageData* language = FlowUI::SceneLanguage(s, 3);
    SceneObject* camera = s.CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>()->backgroundColor = {0.05f, 0, 0, 1};

    SceneObject* canvas = FlowUI::Canvas(s, "GameOverInterface");
    FlowUI::Label(s, canvas, "Title", {0.5f, 0.75f}, {}, {1400, 160}, 96, language, Ids::GameOverTitle)->color = {0.89f, 0, 0, 1};
    FlowUI::Label(s, canvas, "Text", {0.5f, 0.6f}, {}, {1400, 120}, 44, language, Ids::GameOverText);
    // One of the screen's tips, drawn at random, under its red heading.
    auto* tip = canvas->AddComponent<Hints>();
    tip->languageData = language;
    tip->uiText = FlowUI::Label(s, canvas, "Tip", {0.5f, 0.42f}, {}, {1400, 140}, 38);
    tip->hintNameId = Ids::TipHeading;
    tip->hintsIdText = {Ids::TipTicket, Ids::TipHide, Ids::TipQuiet};
    SceneObject* back = FlowUI::Button(s, canvas, "ButtonMainMenu", {0.5f, 0.18f}, {}, language, Ids::ToMainMenu, {420, 120});
    auto* load = back->AddComponent<LoadScene>();
    load->sceneName = kLoadingMainMenuSceneName;
    load->isSkipButton = true;
}

void RegisterGameOverScene(lb::Engine& engine) { engine.RegisterScene(kGameOverSceneName, BuildGameOverScene); }

}  // namespace game
