#include "game/scenes/GameOverScene.h"

#include "engine/render/Render.h"
#include "game/flow/FlowScenes.h"
#include "game/flow/LoadScene.h"
#include "game/prefabs/LevelStartPrefab.h"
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
    FlowUI::Label(s, canvas, "TipHeading", {0.5f, 0.45f}, {}, {600, 80}, 40, language, Ids::TipHeading);
    FlowUI::Label(s, canvas, "Tip", {0.5f, 0.38f}, {}, {1400, 100}, 36, language, Ids::TipTicket);
    SceneObject* back = FlowUI::Button(s, canvas, "ButtonMainMenu", {0.5f, 0.18f}, {}, language, Ids::ToMainMenu, {420, 120});
    auto* load = back->AddComponent<LoadScene>();
    load->sceneName = kLoadingMainMenuSceneName;
    load->isSkipButton = true;
}

void RegisterGameOverScene(lb::Engine& engine) { engine.RegisterScene(kGameOverSceneName, BuildGameOverScene); }

}  // namespace game
