/*
 * Builds the five final scenes from one table of endings. RegisterFinalScenes registers a builder
 * per row; when a scene loads, BuildEnding sets up the camera, has BuildStage place the exit prop,
 * the clown and a lamp, and then lays out the win screen, the closing lines and the menu button.
 * The clown is driven in two layers: a script clip moves it and fires timed events at its pose
 * hooks, while an Animator plays the pose that its AnimationStay parameter selects.
 * BuildEndingClown and PlayEndingClownScript also serve scenes outside the table, the script call
 * coming after the clown is built.
 */
#include "game/scenes/FinalScene.h"

#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/render/Render.h"
#include "game/enemy/TheEndClownAnimator.h"
#include "game/flow/DialogueStartSystem.h"
#include "game/flow/EscapeButton.h"
#include "game/flow/FlowScenes.h"
#include "game/flow/LoadScene.h"
#include "game/flow/RatingWinScreen.h"
#include "game/prefabs/LevelStartPrefab.h"
#include "game/prefabs/ClownCosmeticsPrefab.h"
#include "game/prefabs/ClownModelPrefab.h"
#include "game/prefabs/PrefabParts.h"
#include "game/ui/LanguageData.h"
#include "game/ui/TextIds.h"

namespace game {

namespace {

namespace Ids = TextIds::WinScreen;

// What sets one final scene apart: where the player came out, the clown's lines and what the
// ending clown does while they play (its animation events, in seconds from the start).
struct Ending {
    // Also the start of the names of the closing recordings and of the clown's script clip, so
    // renaming a scene changes which sound files are looked up.
    const char* scene;
    int exitType;
    Color backdrop;
    std::vector<int> lines;
    std::vector<std::string> voices;  // the lines' recordings, by the texts' names
    // Must be in ascending time: the last entry sets the script's least length, and the second one
    // marks the end of the walk.
    std::vector<AnimationEvent> clownScript;
    float clownTravel;  // metres the clown comes towards the camera while it walks
};

// Filled on the first call and constant from then on, so references to its rows stay valid for the
// rest of the run.
const std::vector<Ending>& Endings() {
    static const std::vector<Ending> endings{
        {kBadFinalSceneName, EscapeButton::kMainDoor, {0.02f, 0.02f, 0.05f, 1}, {Ids::Closing1, Ids::Closing2, Ids::Closing3, Ids::Closing4},
         {"Closing1", "Closing2", "Closing3", "Closing4"},
         {{0, "Walk"}, {3, "Idle"}, {7.5f, "Attack"}}, 1.5f},
        {kGoodFinalSceneName, EscapeButton::kMainDoor, {0.08f, 0.06f, 0.04f, 1}, {Ids::EndMainGood1, Ids::EndMainGood2},
         {"EndMainGood1", "EndMainGood2"},
         {{0, "Idle"}}, 0},
        {kElevatorBadFinalSceneName, EscapeButton::kElevator, {0.03f, 0.04f, 0.05f, 1}, {Ids::EndElevatorBad1, Ids::EndElevatorBad2},
         {"EndElevatorBad1", "EndElevatorBad2"},
         {{0, "Walk"}, {2, "Lever"}, {3.5f, "Idle"}}, 1.0f},
        {kLadderGoodFinalSceneName, EscapeButton::kMineLadder, {0.05f, 0.05f, 0.03f, 1}, {Ids::EndLadderGood1, Ids::EndLadderGood2},
         {"EndLadderGood1", "EndLadderGood2"},
         {{0, "Walk"}, {2, "Attack"}, {3, "Idle"}}, 1.0f},
        {kSecretBadFinalSceneName, EscapeButton::kSecretDoor, {0.05f, 0.01f, 0.01f, 1}, {Ids::EndSecretBad1, Ids::EndSecretBad2},
         {"EndSecretBad1", "EndSecretBad2"},
         {{0, "Walk"}, {2.5f, "Attack"}, {3.5f, "Idle"}}, 1.5f},
    };
    return endings;
}

constexpr float kLineSeconds = 2.4f;  // a closing line without its recording
constexpr Color kClownRed{0.75f, 0.1f, 0.12f, 1}, kFace{0.95f, 0.92f, 0.88f, 1}, kWood{0.3f, 0.2f, 0.12f, 1},
    kSteel{0.4f, 0.42f, 0.45f, 1}, kRock{0.3f, 0.28f, 0.25f, 1};

using parts::Curve;

// Finish comes after the curves are in place; a caller that changes the clip later has to call it
// again, as PlayEndingClownScript does.
std::shared_ptr<AnimationClip> Clip(const std::string& name, bool loop, std::vector<AnimationCurve> curves) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->loop = loop;
    clip->curves = std::move(curves);
    clip->Finish();
    return clip;
}

// The clown's poses by "AnimationStay": standing, a walking sway of the arms, pulling a lever
// down with the right arm, and a lunge with both arms up.
// With the model, its own clips: the door-opening pull works the lever.
std::shared_ptr<AnimatorController> EndingClownController(Engine& engine, const SkinnedModel* model) {
    using P = CurveProperty;
    auto c = std::make_shared<AnimatorController>();
    c->name = "EndingClown";
    AnimatorParameter stay;
    stay.name = "AnimationStay";
    stay.type = ParameterType::Int;
    c->parameters.push_back(stay);
    // Both branches list the same four states in the same order, because the loop below turns a
    // state's index into its AnimationStay value.
    if (model)
        c->states = {{"Idle", ClownClip(engine, *model, "Idle", true), 1},
                     {"Walk", ClownClip(engine, *model, "Walk", true), 1},
                     {"Lever", ClownClip(engine, *model, "OpenDoor", false), 1},
                     {"Attack", ClownClip(engine, *model, "Attack", false), 1}};
    else
        c->states = {
        {"Idle", Clip("EndingClownIdle", true, {Curve("ArmLeft", P::LocalEulerAngles, {{0, {0, 0, 0}}, {1, {0, 0, 4}}, {2, {0, 0, 0}}}),
                                                Curve("ArmRight", P::LocalEulerAngles, {{0, {0, 0, 0}}, {1, {0, 0, -4}}, {2, {0, 0, 0}}})}), 1},
        {"Walk", Clip("EndingClownWalk", true, {Curve("ArmLeft", P::LocalEulerAngles, {{0, {30, 0, 0}}, {0.5f, {-30, 0, 0}}, {1, {30, 0, 0}}}),
                                                Curve("ArmRight", P::LocalEulerAngles, {{0, {-30, 0, 0}}, {0.5f, {30, 0, 0}}, {1, {-30, 0, 0}}})}), 1},
        {"Lever", Clip("EndingClownLever", false, {Curve("ArmRight", P::LocalEulerAngles, {{0, {-150, 0, 0}}, {0.8f, {-60, 0, 0}}})}), 1},
        {"Attack", Clip("EndingClownAttack", false, {Curve("ArmLeft", P::LocalEulerAngles, {{0, {0, 0, 0}}, {0.3f, {-160, 0, 0}}}),
                                                     Curve("ArmRight", P::LocalEulerAngles, {{0, {0, 0, 0}}, {0.3f, {-160, 0, 0}}})}), 1},
    };
    c->defaultState = "Idle";
    // State i is entered when AnimationStay equals i: Idle at 0, Walk at 1, Lever at 2, Attack at
    // 3. The bound has to follow the number of states above, or a new state could not be reached.
    for (int i = 0; i < 4; ++i) {
        AnimatorTransition t;
        t.to = c->states[i].name;
        t.conditions = {{stay.name, ConditionMode::Equals, static_cast<float>(i)}};
        c->transitions.push_back(t);
    }
    c->Prepare();
    return c;
}

// Where the player came out, behind the clown.
void BuildExitProp(Scene& s, SceneObject* stage, int exitType) {
    switch (exitType) {
        case EscapeButton::kMainDoor:
            parts::DrawnBox(s, "DoorLeaf", stage, {-1.6f, 1.1f, 2.9f}, {1.6f, 2.2f, 0.12f}, kWood);
            break;
        case EscapeButton::kElevator:
            parts::DrawnBox(s, "Cabin", stage, {-1.6f, 1.2f, 2.9f}, {1.8f, 2.4f, 0.12f}, kSteel);
            break;
        case EscapeButton::kMineLadder:
            // Six rungs 0.45 apart, the lowest at 0.3 and the highest at 0.3 + 0.45 * 5 = 2.55,
            // within the 3 m shaft behind them.
            for (int i = 0; i < 6; ++i)
                parts::DrawnBox(s, "Rung" + std::to_string(i), stage, {-1.6f, 0.3f + 0.45f * i, 2.9f}, {0.9f, 0.06f, 0.06f}, kWood);
            parts::DrawnBox(s, "Shaft", stage, {-1.6f, 1.5f, 3.0f}, {1.4f, 3, 0.1f}, kRock);
            break;
        case EscapeButton::kSecretDoor:
            parts::DrawnBox(s, "Alcove", stage, {-1.6f, 1.1f, 2.95f}, {1.6f, 2.2f, 0.1f}, {0.08f, 0.02f, 0.02f, 1});
            break;
        // An exit without a prop leaves just the back wall; the rest of the stage is still built.
        default: break;
    }
}

// The lever the clown pulls, still until its animator is switched on.
Animator* BuildLever(Scene& s, SceneObject* stage) {
    SceneObject* panel = parts::DrawnBox(s, "LeverPanel", stage, {-0.45f, 1.2f, 2.9f}, {0.4f, 0.6f, 0.08f}, kSteel);
    SceneObject* pivot = parts::Point(s, "Lever", panel, {0, 0, -0.06f});
    // Centred 0.2 above the pivot and 0.4 tall, so its lower end sits on the pivot and the handle
    // swings about its foot.
    parts::DrawnBox(s, "Handle", pivot, {0, 0.2f, 0}, {0.05f, 0.4f, 0.05f}, kClownRed);
    auto c = std::make_shared<AnimatorController>();
    c->name = "EndingLever";
    // The curve finds the pivot by its name under the panel, which carries the animator, so the
    // two "Lever" strings must agree. The pull turns it 90 degrees, from -30 to 60, in 0.6 s.
    c->states = {{"Pull", Clip("EndingLeverPull", false, {Curve("Lever", CurveProperty::LocalEulerAngles, {{0, {-30, 0, 0}}, {0.6f, {60, 0, 0}}})}), 1}};
    c->Prepare();
    auto* lever = panel->AddComponent<Animator>();
    lever->controller = c;
    lever->SetEnabled(false);
    return lever;
}

// The clown of boxes, when the model cannot be read.
void BuildPlainEndingClown(Scene& s, SceneObject* clown, bool burnt) {
    const Color body = burnt ? Color{0.15f, 0.12f, 0.1f, 1} : kClownRed, face = burnt ? Color{0.3f, 0.28f, 0.26f, 1} : kFace;
    std::vector<SceneObject*> dressed{parts::DrawnBox(s, "Body", clown, {0, 0.8f, 0}, {0.7f, 1.0f, 0.45f}, body),
                                      parts::DrawnBox(s, "Head", clown, {0, 1.55f, 0}, {0.42f, 0.42f, 0.42f}, face),
                                      parts::DrawnBox(s, "Nose", clown, {0, 1.55f, 0.24f}, {0.1f, 0.1f, 0.1f}, {0.9f, 0, 0, 1})};
    std::vector<SceneObject*> hands;
    // The names are the ones the box clips' curves address. Each shoulder is an empty pivot at the
    // top of its arm: the 0.7 long box is centred 0.35 below it, and the hand point sits at the
    // lower end, so turning the shoulder swings arm and hand together.
    for (const auto& [name, x] : {std::pair{"ArmLeft", -0.45f}, std::pair{"ArmRight", 0.45f}}) {
        SceneObject* shoulder = parts::Point(s, name, clown, {x, 1.25f, 0});
        dressed.push_back(parts::DrawnBox(s, "Arm", shoulder, {0, -0.35f, 0}, {0.16f, 0.7f, 0.16f}, body));
        hands.push_back(parts::Point(s, "WeaponHold", shoulder, {0, -0.7f, 0}));
    }
    DressClown(s, clown, MeshesOf(dressed), hands);
}

}  // namespace

SceneObject* BuildEndingClown(Scene& s, SceneObject* parent, Vector3 position, bool burnt, Animator* lever) {
    SceneObject* clown = s.CreateObject("EndingClown", parent);
    clown->transform().SetLocalPosition(position);
    // Turned to face the camera, which the scenes place on the negative z side.
    clown->transform().SetLocalEulerAngles({0, 180, 0});
    auto model = LoadClownModel(s.engine());
    if (model) {
        ClownBody b = BuildClownBody(s, clown, model);
        // Burnt in the ritual's fire: every colour charred to a dark ash.
        if (burnt)
            for (MeshRenderer* r : b.meshes) {
                const Color c = r->material.color;
                // The colour's weighted brightness is squeezed into 0.08 to 0.20: black gives
                // 0.08, white 0.20 and pure red 0.08 + 0.12 * 0.3 = 0.116. Light and dark parts
                // stay distinguishable, and the factors on the next line tint the grey slightly
                // warm.
                const float ash = 0.08f + 0.12f * (0.3f * c.r + 0.59f * c.g + 0.11f * c.b);
                r->material.color = {ash * 1.2f, ash, ash * 0.9f, 1};
            }
        DressClown(s, clown, b.meshes, b.hands);
    } else {
        BuildPlainEndingClown(s, clown, burnt);
    }
    auto* animator = clown->AddComponent<Animator>();
    // A null model selects the box clips, matching the body built above. Body and clips have to
    // change together, as the box curves address ArmLeft and ArmRight.
    animator->controller = EndingClownController(s.engine(), model.get());
    auto* hooks = clown->AddComponent<TheEndClownAnimator>();
    hooks->clown = animator;
    hooks->lever = lever;
    return clown;
}

void PlayEndingClownScript(SceneObject* clown, const std::string& name, std::vector<AnimationEvent> events,
                           std::vector<AnimationCurve> path) {
    auto script = Clip(name, false, std::move(path));
    // Read before the events are moved away on the next line; without events the path alone sets
    // the length.
    const float last = events.empty() ? 0 : events.back().time;
    script->events = std::move(events);
    script->Finish();
    // Stretches the clip to reach its last event. In the bad main door ending the path ends at 3 s
    // but the attack comes at 7.5 s, so the length must be at least 7.5. This follows Finish so
    // that a longer length it leaves is kept.
    script->length = std::max(script->length, last);
    // Separate from the Animator: this component moves the clown as a whole and fires the events,
    // while the Animator poses its limbs.
    auto* play = clown->AddComponent<Animation>();
    play->clip = script;
    play->playAutomatically = true;
}

namespace {

// The ending clown stands by the way out; the ones that walk come towards the camera until their
// next pose.
void StageEndingClown(Scene& s, SceneObject* stage, const Ending& e, Animator* lever) {
    const Vector3 from{-1.6f, 0, 2.2f};
    // Burnt only in the good main door ending. The std::string makes this a comparison of text;
    // scene is a plain char pointer.
    SceneObject* clown = BuildEndingClown(s, stage, from, e.scene == std::string(kGoodFinalSceneName), lever);
    std::vector<AnimationCurve> path;
    if (e.clownTravel > 0) {
        // The walk lasts until the second event changes the pose, or 2 s if the script has a
        // single event.
        const float walk = e.clownScript.size() > 1 ? e.clownScript[1].time : 2.0f;
        // The keys are absolute local positions, so the path has to start from the spot where the
        // clown was placed. In the bad main door ending it goes from z 2.2 to 0.7 in 3 s.
        path.push_back(Curve("", CurveProperty::LocalPosition, {{0, from}, {walk, from + Vector3{0, 0, -e.clownTravel}}}));
    }
    PlayEndingClownScript(clown, std::string(e.scene) + "Clown", e.clownScript, std::move(path));
}

void BuildStage(Scene& s, const Ending& e) {
    SceneObject* stage = s.CreateObject("Stage");
    parts::DrawnBox(s, "Floor", stage, {0, -0.05f, 1.5f}, {8, 0.1f, 6}, {0.12f, 0.1f, 0.09f, 1});
    // The wall is the backdrop three times brighter, so a red of 0.02 becomes 0.06 and the wall
    // stands out from the background.
    parts::DrawnBox(s, "BackWall", stage, {0, 1.5f, 3.05f}, {8, 3, 0.1f}, {e.backdrop.r * 3, e.backdrop.g * 3, e.backdrop.b * 3, 1});
    BuildExitProp(s, stage, e.exitType);
    // Made before the clown, which receives it. Only the elevator ending has a "Lever" event, so
    // the others pass null.
    Animator* lever = e.exitType == EscapeButton::kElevator ? BuildLever(s, stage) : nullptr;
    StageEndingClown(s, stage, e, lever);
    SceneObject* lamp = parts::Point(s, "Lamp", stage, {-0.8f, 2.6f, 0.5f});
    auto* light = lamp->AddComponent<Light>();
    light->type = LightType::Point;
    light->range = 7;
    light->color = {1, 0.8f, 0.65f, 1};
}

void BuildEnding(Scene& s, const Ending& e) {
    LanguageData* language = FlowUI::SceneLanguage(s, 4);
    SceneObject* camera = s.CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform().SetPosition({0, 1.5f, -2.5f});
    camera->AddComponent<Camera>()->backgroundColor = e.backdrop;
    camera->AddComponent<AudioListener>();
    BuildStage(s, e);

    SceneObject* canvas = FlowUI::Canvas(s, "WinInterface");
    FlowUI::Label(s, canvas, "Title", {0.5f, 0.85f}, {}, {1400, 160}, 90, language, Ids::Escaped);
    auto* screen = s.CreateObject("WinScreen")->AddComponent<RatingWinScreen>();
    const int titles[2] = {Ids::BadEnding, Ids::GoodEnding};
    const int texts[2] = {Ids::BadEndingText, Ids::GoodEndingText};
    // Bad comes first and good second in titles, texts and endingTypes alike, so the index means
    // the same ending in all three. Both start hidden, and the win screen holds them through
    // endingTypes.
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

    // The clown's closing lines over the screen; each recording is named after the scene and line.
    SceneObject* closing = s.CreateObject("ClosingLines");
    auto* voice = closing->AddComponent<AudioSource>();
    // The voice must stay silent until the dialogue system, which is given this source below, uses
    // it.
    voice->playOnAwake = false;
    auto* lines = closing->AddComponent<DialogueStartSystem>();
    AudioSystem& audio = AudioSystem::Of(s.engine());
    for (size_t i = 0; i < e.lines.size(); ++i) {
        const std::string name = std::string(e.scene) + "Line" + std::to_string(i + 1);
        // Recordings are numbered from 1, so the first line's file ends in "Line1.wav". A missing
        // one is replaced by 2.4 s of silence, which keeps dialogAudio and dialogText the same
        // length and leaves the subtitle its time.
        auto clip = s.engine().assets().Exists("sounds/" + name + ".wav") ? audio.FindClip(name) : AudioClip::Silence(name, kLineSeconds);
        audio.AddClip(clip);
        lines->dialogAudio.push_back(clip);
        lines->dialogText.push_back(e.lines[i]);
        // An ending may name fewer voices than lines; the later lines then have no entry in
        // dialogVoice.
        if (i < e.voices.size()) lines->dialogVoice.push_back(e.voices[i]);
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

}  // namespace

void RegisterFinalScenes(lb::Engine& engine) {
    // The builder runs later, when the scene loads, and holds a reference to its row, so it
    // depends on Endings() returning the same static list.
    for (const Ending& e : Endings()) engine.RegisterScene(e.scene, [&e](Scene& s) { BuildEnding(s, e); });
}

}  // namespace game
