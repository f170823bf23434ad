/*
 * Builds a plain menu scene in code: a camera, a canvas, a difficulty panel with a start button, a
 * record panel with three rows, and the language list. One language object feeds the translated
 * labels and the difficulty panel, and one slider is shared by that panel and the start button.
 * The builder only creates objects and wires pointers between them; the attached components do the
 * work afterwards. Each component therefore needs its fields filled here, and the difficulty panel
 * must be complete before it is activated.
 */
#include "game/scenes/MenuStandIn.h"

#include "engine/render/Render.h"
#include "engine/ui/UI.h"
#include "game/flow/ConfigTimeGame.h"
#include "game/flow/DifficultyOptions.h"
#include "game/flow/FlowScenes.h"
#include "game/flow/MenuStartButton.h"
#include "game/flow/RaitingLevel.h"
#include "game/prefabs/LanguagePanelPrefab.h"
#include "game/prefabs/LevelStartPrefab.h"
#include "game/ui/LanguageData.h"
#include "game/ui/TextIds.h"

namespace game {

void BuildMenuStandIn(Scene& s) {
    namespace Ids = TextIds::MainMenu;
    LanguageData* language = FlowUI::SceneLanguage(s, 1);
    SceneObject* camera = s.CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>()->backgroundColor = {0.06f, 0.04f, 0.08f, 1};
    // Coming back from a frozen pause must not leave the menu frozen.
    s.CreateObject("ConfigTime")->AddComponent<ConfigTimeGame>();

    SceneObject* canvas = FlowUI::Canvas(s, "MenuInterface");

    // ---- difficulty panel, built hidden and shown once wired, so that its opening stores the level
    SceneObject* panelObj = s.CreateObject("DifficultyPanel", canvas);
    panelObj->AddComponent<RectTransform>()->Stretch();
    panelObj->SetActive(false);
    FlowUI::Label(s, panelObj, "Title", {0.3f, 0.85f}, {}, {700, 100}, 56, language, Ids::DifficultyTitle);
    SceneObject* sliderObj = s.CreateObject("DifficultySlider", panelObj);
    FlowUI::Place(sliderObj, {0.3f, 0.72f}, {}, {700, 60});
    sliderObj->AddComponent<Image>()->sprite = "Slider";
    auto* slider = sliderObj->AddComponent<Slider>();
    slider->SetMaxValue(3);
    slider->SetWholeNumbers(true);
    // Set silently: the panel that handles changes does not exist yet, and its handler is bound
    // further down.
    slider->SetValueWithoutNotify(2);
    auto* panel = panelObj->AddComponent<DifficultyOptions>();
    panel->difficultySlider = slider;
    // Name and Description get no text id, unlike the title; the panel receives pointers to both
    // and the ids to choose from.
    panel->nameDifficulty = FlowUI::Label(s, panelObj, "Name", {0.3f, 0.62f}, {}, {700, 90}, 50);
    panel->textDifficulty = FlowUI::Label(s, panelObj, "Description", {0.3f, 0.52f}, {}, {800, 120}, 34);
    panel->languageData = language;
    // Takes eight consecutive ids, GhostName to GhostName + 7, so inserting or reordering ids in
    // that run shifts the panel's texts.
    for (int i = 0; i < 8; ++i) panel->textId[i] = Ids::GhostName + i;
    slider->onValueChanged.Bind(panel, "DifficultyApply");

    SceneObject* start = FlowUI::Button(s, panelObj, "ButtonStart", {0.3f, 0.3f}, {}, language, Ids::Start, {420, 130});
    auto* startButton = start->AddComponent<MenuStartButton>();
    // The same slider the panel uses, so the button and the shown difficulty cannot disagree.
    startButton->difficultySlider = slider;
    startButton->sceneName = kLevelSceneName;
    panelObj->SetActive(true);

    // ---- record panel: easy, normal, hard
    SceneObject* records = s.CreateObject("RecordPanel", canvas);
    records->AddComponent<RectTransform>()->Stretch();
    FlowUI::Label(s, records, "Title", {0.75f, 0.85f}, {}, {700, 100}, 56, language, Ids::RecordsTitle);
    auto* raiting = records->AddComponent<RaitingLevel>();
    const int names[3] = {Ids::EasyName, Ids::NormalName, Ids::HardName};
    for (int i = 0; i < 3; ++i) {
        // Rows step down the screen: 0.7 for easy, 0.53 for normal, 0.36 for hard.
        const float y = 0.7f - 0.17f * static_cast<float>(i);
        const std::string n = std::to_string(i);
        // Each pass adds one entry to every list of the rating component, so index i means the
        // same level in all of them. Skipping one for a level would shift the later rows.
        raiting->colorRatingButton.push_back(
            FlowUI::Label(s, records, "Level" + n, {0.75f, y}, {0, 40}, {500, 70}, 44, language, names[i]));
        // The unrated text and the rated group occupy the same row, so they are separate parents
        // that can be switched as a whole.
        SceneObject* notRated = s.CreateObject("NotRated" + n, records);
        notRated->AddComponent<RectTransform>()->Stretch();
        FlowUI::Label(s, notRated, "Text", {0.75f, y}, {0, -20}, {600, 60}, 32, language, Ids::NotRated);
        SceneObject* rated = s.CreateObject("Rated" + n, records);
        rated->AddComponent<RectTransform>()->Stretch();
        raiting->timeRated.push_back(FlowUI::Label(s, rated, "Time", {0.75f, y}, {-150, -20}, {200, 60}, 36));
        // Both endings sit at the same spot and would overlap if shown together; their objects are
        // handed over separately below.
        Text* good = FlowUI::Label(s, rated, "GoodEnding", {0.75f, y}, {110, -20}, {320, 60}, 32, language, Ids::GoodEnding);
        Text* bad = FlowUI::Label(s, rated, "BadEnding", {0.75f, y}, {110, -20}, {320, 60}, 32, language, Ids::BadEnding);
        raiting->notRatedUI.push_back(notRated);
        raiting->ratedUI.push_back(rated);
        raiting->goodEndings.push_back(&good->object());
        raiting->badEndings.push_back(&bad->object());
    }

    // ---- the language list, bottom left
    BuildLanguagePanel(s, canvas, {0, 0}, {300, 130});
}

void RegisterMenuStandInScene(lb::Engine& engine) { engine.RegisterScene(kMenuStandInSceneName, BuildMenuStandIn); }

}  // namespace game
