#include "game/scenes/FinalScene.h"

#include "engine/audio/Audio.h"
#include "engine/render/Render.h"
#include "game/flow/DialogueStartSystem.h"
#include "game/flow/FlowScenes.h"
#include "game/flow/LoadScene.h"
#include "game/flow/RatingWinScreen.h"
#include "game/prefabs/LevelStartPrefab.h"
#include "game/ui/LanguageData.h"
#include "game/ui/TextIds.h"

namespace game {

void BuildFinalScene(Scene& s) {
    namespace Ids = TextIds::WinScreen;
    LanguageData* language = FlowUI::SceneLanguage(s, 4);
    SceneObject* camera = s.CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>()->backgroundColor = {0.02f, 0.02f, 0.05f, 1};
    camera->AddComponent<AudioListener>();

    SceneObject* canvas = FlowUI::Canvas(s, "WinInterface");
    FlowUI::Label(s, canvas, "Title", {0.5f, 0.85f}, {}, {1400, 160}, 90, language, Ids::Escaped);
    auto* screen = s.CreateObject("WinScreen")->AddComponent<RatingWinScreen>();
    const int titles[2] = {Ids::BadEnding, Ids::GoodEnding};
    const int texts[2] = {Ids::BadEndingText, Ids::GoodEndingText};
    for (int i = 0; i < 2; ++i) {
        SceneObject* ending = s.CreateObject(i == 0 ? "BadEnding" : "GoodEnding", canvas);
        ending->AddComponent<RectTransform>()->Stretch();
        FlowUI::Label(s, ending, "Name", {0.5f, 0.7f}, {}, {1200, 110}, 60, language, titles[i]);
        FlowUI::Label(s, ending, "Text", {0.5f, 0.6f}, {}, {1400, 110}, 38, language, texts[i]);
        ending->SetActive(false);
        screen->endingTypes.push_back(ending);
    }
    FlowUI::Label(s, canvas, "TimeHeading", {0.5f, 0.47f}, {-120, 0}, {300, 90}, 48, language, Ids::Time);
    screen->timeScale = FlowUI::Label(s, canvas, "Time", {0.5f, 0.47f}, {140, 0}, {300, 90}, 56);
    screen->diffType = FlowUI::Label(s, canvas, "Difficulty", {0.5f, 0.38f}, {}, {600, 90}, 48);
    SceneObject* bar = s.CreateObject("NewRecordBar", canvas);
    // Between the level's name and the closing subtitle, clear of both.
    FlowUI::Place(bar, {0.5f, 0.295f}, {}, {700, 90});
    bar->AddComponent<Image>()->color = {0.89f, 0, 0, 0.8f};
    FlowUI::Label(s, bar, "Text", {0.5f, 0.5f}, {}, {700, 90}, 50, language, Ids::NewRecord);
    bar->SetActive(false);
    screen->newRecordBar = bar;
    screen->languageData = language;
    screen->ghostName = Ids::GhostName;
    screen->easyName = Ids::EasyName;
    screen->normalName = Ids::NormalName;
    screen->hardName = Ids::HardName;

    // The clown's closing lines over the screen.
    SceneObject* closing = s.CreateObject("ClosingLines");
    auto* voice = closing->AddComponent<AudioSource>();
    voice->playOnAwake = false;
    auto* lines = closing->AddComponent<DialogueStartSystem>();
    AudioSystem& audio = AudioSystem::Of(s.engine());
    for (int i = 0; i < 4; ++i) {
        const std::string name = "Closing" + std::to_string(i + 1);
        auto clip = s.engine().assets().Exists("sounds/" + name + ".wav") ? audio.FindClip(name) : AudioClip::Silence(name, 2.4f);
        audio.AddClip(clip);
        lines->dialogAudio.push_back(clip);
        lines->dialogText.push_back(Ids::Closing1 + i);
    }
    lines->audioSource = voice;
    lines->timerStop = 1;
    lines->textUI = FlowUI::Label(s, canvas, "Subtitle", {0.5f, 0}, {0, 200}, {1500, 120}, 40);
    lines->isEndScene = true;
    lines->languageData = language;

    SceneObject* back = FlowUI::Button(s, canvas, "ButtonMainMenu", {0.5f, 0}, {0, 75}, language, Ids::ToMainMenu, {420, 120});
    auto* load = back->AddComponent<LoadScene>();
    load->sceneName = kLoadingMainMenuSceneName;
    load->isSkipButton = true;
}

void RegisterFinalScenes(lb::Engine& engine) {
    engine.RegisterScene(kGoodFinalSceneName, BuildFinalScene);
    engine.RegisterScene(kBadFinalSceneName, BuildFinalScene);
}

}  // namespace game
