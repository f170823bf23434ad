#include "game/scenes/GameOverScene.h"

#include "engine/render/Render.h"
#include "game/death/RandomDeadScene.h"
#include "game/enemy/TheEndClownAnimator.h"
#include "game/flow/FlowScenes.h"
#include "game/flow/LoadScene.h"
#include "game/prefabs/LevelStartPrefab.h"
#include "game/prefabs/PrefabParts.h"
#include "game/scenes/FinalScene.h"
#include "game/ui/Hints.h"
#include "game/ui/LanguageData.h"
#include "game/ui/TextIds.h"

namespace game {

namespace {

constexpr Color kBalloonRed{0.9f, 0.1f, 0.15f, 1};
constexpr int kGameOverTable = 3, kFailScreenTable = 5;  // of the language file

// One of the three ways the run ended, drawn behind the screen's texts with its own line of the
// fail screen.
struct DeathVariant {
    const char* name;
    int line;
    std::vector<AnimationEvent> clownScript;
};

// A balloon on its string, the string hanging from the balloon's knot.
void Balloon(Scene& s, const std::string& name, SceneObject* parent, Vector3 at, Vector3 size, Color colour) {
    parts::Shape(s, name, parent, PrimitiveType::Sphere, at, size, colour);
    constexpr float kString = 0.7f;
    parts::Shape(s, "String", parent, PrimitiveType::Cylinder, at - Vector3{0, size.y / 2 + kString / 2, 0},
                 {0.012f, kString / 2, 0.012f}, {0.9f, 0.9f, 0.88f, 1});  // the unit cylinder is 2 tall
}

// The set pieces, hidden until `RandomDeadScene` shows one: the clown with the last balloon on a
// string, the clown lunging out of the dark, the clown among the house's other balloons.
void BuildDeathVariants(Scene& s, LanguageData* failLanguage) {
    namespace F = TextIds::FailScreen;
    const DeathVariant variants[RandomDeadScene::kScenes] = {
        {"BalloonTaken", F::DeathVariant1, {{0, "Walk"}, {1.5f, "Idle"}}},
        {"LightsOut", F::DeathVariant2, {{0, "Idle"}, {1.2f, "Attack"}}},
        {"Collection", F::DeathVariant3, {{0, "Idle"}}},
    };
    SceneObject* root = s.CreateObject("DeathScenes");
    auto* pick = root->AddComponent<RandomDeadScene>();
    for (int i = 0; i < RandomDeadScene::kScenes; ++i) {
        const DeathVariant& v = variants[i];
        SceneObject* piece = s.CreateObject(v.name, root);
        SceneObject* clown = BuildEndingClown(s, piece, {-1.9f, 0, 2.4f}, false);
        PlayEndingClownScript(clown, std::string("GameOver") + v.name, v.clownScript);
        if (i == 0) Balloon(s, "Balloon", clown, {0.7f, 2.3f, 0}, {0.35f, 0.45f, 0.35f}, kBalloonRed);
        if (i == 2)
            for (int b = 0; b < 5; ++b)
                Balloon(s, "Balloon" + std::to_string(b), piece, {0.4f + 0.45f * b, 2.0f + 0.2f * (b % 2), 2.8f},
                        {0.3f, 0.4f, 0.3f}, {0.3f + 0.12f * b, 0.1f, 0.5f - 0.08f * b, 1});
        SceneObject* lamp = parts::Point(s, "Lamp", piece, {-1.2f, 2.4f, 1.2f});
        auto* light = lamp->AddComponent<Light>();
        light->type = LightType::Point;
        light->range = i == 1 ? 2.5f : 6;
        light->color = i == 1 ? Color{0.8f, 0.1f, 0.1f, 1} : Color{1, 0.8f, 0.65f, 1};
        // A canvas of its own, so the line comes and goes with its piece.
        SceneObject* caption = FlowUI::Canvas(s, "Caption", 1, piece);
        FlowUI::Label(s, caption, "Line", {0.5f, 0.32f}, {}, {1400, 100}, 40, failLanguage, v.line);
        piece->SetActive(false);
        pick->scenes.push_back(piece);
    }
}

}  // namespace

void BuildGameOverScene(Scene& s) {
    namespace Ids = TextIds::GameOver;
    LanguageData* language = FlowUI::SceneLanguage(s, kGameOverTable);
    SceneObject* camera = s.CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform().SetPosition({0, 1.5f, -2.5f});
    camera->AddComponent<Camera>()->backgroundColor = {0.05f, 0, 0, 1};

    // The fail screen's lines come from a table of their own.
    auto* failLanguage = s.CreateObject("FailLanguageData")->AddComponent<LanguageData>();
    failLanguage->idTranslate = kFailScreenTable;
    BuildDeathVariants(s, failLanguage);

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
