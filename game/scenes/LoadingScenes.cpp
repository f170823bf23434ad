/*
 * Fills four scenes by code and registers their builders with the engine. Three registrations
 * share one loading screen and differ only in the target name, which ends up in LoadingSceneAsync,
 * the component that carries the load. The intro has its own builder, where a timer and a skip
 * button both lead to the level scene. Each builder makes the language data first, since the
 * labels take their texts from it.
 */
#include "game/scenes/LoadingScenes.h"

#include "engine/render/Render.h"
#include "game/flow/FlowScenes.h"
#include "game/flow/LoadScene.h"
#include "game/flow/LoadingSceneAsync.h"
#include "game/prefabs/LevelStartPrefab.h"
#include "game/ui/LanguageData.h"
#include "game/ui/LanguageFile.h"
#include "game/ui/TextIds.h"

namespace game {

namespace {

namespace Ids = TextIds::LoadingScreen;

void Camera(Scene& s) {
    SceneObject* camera = s.CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<lb::Camera>()->backgroundColor = {0.02f, 0.01f, 0.02f, 1};
    camera->AddComponent<AudioListener>();
}

void BuildLoadingScene(Scene& s, const std::string& target) {
    LanguageData* language = FlowUI::SceneLanguage(s, LanguageFile::LoadingScreen);
    Camera(s);
    SceneObject* canvas = FlowUI::Canvas(s, "LoadingInterface");
    FlowUI::Label(s, canvas, "Loading", {0.5f, 0.55f}, {}, {1200, 140}, 90, language, Ids::Loading);
    FlowUI::Label(s, canvas, "TipHeading", {0.5f, 0.3f}, {}, {600, 70}, 40, language, Ids::TipHeading)->color = {1, 0.8f, 0.1f, 1};
    // The tip ids are used as one unbroken run from TipHide to TipPower; the + 1 makes the span
    // count both ends. A tip added outside that run is not drawn.
    const int tip = Ids::TipHide + s.engine().random().Range(0, Ids::TipPower - Ids::TipHide + 1);
    FlowUI::Label(s, canvas, "Tip", {0.5f, 0.22f}, {}, {1500, 110}, 36, language, tip);
    s.CreateObject("LoadingScene")->AddComponent<LoadingSceneAsync>()->levelName = target;
}

void BuildIntroScene(Scene& s) {
    LanguageData* language = FlowUI::SceneLanguage(s, LanguageFile::LoadingScreen);
    Camera(s);
    SceneObject* canvas = FlowUI::Canvas(s, "IntroInterface");
    FlowUI::Label(s, canvas, "Story1", {0.5f, 0.6f}, {}, {1500, 120}, 48, language, Ids::IntroStory1);
    FlowUI::Label(s, canvas, "Story2", {0.5f, 0.48f}, {}, {1500, 120}, 48, language, Ids::IntroStory2)->color = {0.9f, 0.1f, 0.12f, 1};
    auto* timer = s.CreateObject("IntroTimer")->AddComponent<LoadScene>();
    timer->sceneName = kLevelSceneName;
    timer->isTimer = true;
    timer->timer = kIntroSeconds;
    // Anchored to the lower right corner, so the offset goes left and up to keep the button on the
    // screen.
    SceneObject* skip = FlowUI::Button(s, canvas, "ButtonSkipIntro", {1, 0}, {-220, 100}, language, Ids::IntroSkip, {320, 110});
    auto* skipLoad = skip->AddComponent<LoadScene>();
    skipLoad->sceneName = kLevelSceneName;
    skipLoad->isSkipButton = true;
}

}  // namespace

void RegisterLoadingScenes(lb::Engine& engine) {
    // The target is bound here because a scene builder receives nothing but the scene.
    engine.RegisterScene(kLoadingMainMenuSceneName, [](Scene& s) { BuildLoadingScene(s, kMainMenuSceneName); });
    engine.RegisterScene(kLoadingIntroSceneName, [](Scene& s) { BuildLoadingScene(s, kIntroSceneName); });
    engine.RegisterScene(kLoadingGamePlaySceneName, [](Scene& s) { BuildLoadingScene(s, kLevelSceneName); });
    engine.RegisterScene(kIntroSceneName, BuildIntroScene);
}

}  // namespace game
