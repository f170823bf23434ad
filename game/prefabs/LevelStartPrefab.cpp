/*
 * Assembles the objects that start and end a run and wires them to the player, the clown and each
 * other. BuildLevelStart works from the player's current pose. It creates each object before those
 * that point to it, so the dialogue is made after the screen, subtitle, clock and music, and is
 * then handed to StartLevel. Much of what it makes starts hidden or disabled and is switched on
 * during play. FinishIntroNow puts the dialogue straight into its finished state, finding it by
 * the object path used here. The FlowUI helpers build the interface pieces.
 */
#include "game/prefabs/LevelStartPrefab.h"
#include "game/prefabs/PrefabParts.h"

#include <string>

#include "engine/audio/Audio.h"
#include "engine/render/Render.h"
#include "engine/ui/UI.h"
#include "game/enemy/Enemy.h"
#include "game/flow/DialogueStartSystem.h"
#include "game/flow/EscapeButton.h"
#include "game/flow/FlowScenes.h"
#include "game/flow/LoadDifficulty.h"
#include "game/flow/SkipStartButton.h"
#include "game/flow/StartLevel.h"
#include "game/flow/TimeLevelComplite.h"
#include "game/flow/TvBroadcast.h"
#include "game/flow/WinLevelSystem.h"
#include "game/player/MobileFirstPersonController.h"
#include "game/ui/LanguageData.h"
#include "game/ui/TextIds.h"
#include "game/ui/TranslateText.h"

namespace game {

namespace FlowUI {

SceneObject* Canvas(Scene& s, const std::string& name, int sortingOrder, SceneObject* parent) {
    SceneObject* o = s.CreateObject(name, parent);
    auto* c = o->AddComponent<lb::Canvas>();
    c->sortingOrder = sortingOrder;
    // An order of 0 leaves the override off, so the canvas claims no sorting of its own.
    c->overrideSorting = sortingOrder != 0;
    o->AddComponent<RectTransform>()->Stretch();
    return o;
}

RectTransform* Place(SceneObject* o, Vector2 anchor, Vector2 position, Vector2 size) {
    return parts::Place(o, anchor, position, size);
}

// The text is translated only when there is a language table and `textId` is not negative; 0 is a
// valid id. Otherwise it gets no TranslateText and stays empty for other code to fill, as the
// intro's subtitle does.
Text* Label(Scene& s, SceneObject* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
            int fontSize, LanguageData* language, int textId) {
    SceneObject* o = s.CreateObject(name, parent);
    Place(o, anchor, position, size);
    auto* t = o->AddComponent<Text>();
    t->fontSize = fontSize;
    t->alignment = TextAnchor::MiddleCenter;
    // The text lets pointer hits through, so a label lying over a button does not take its clicks.
    t->raycastTarget = false;
    if (language && textId >= 0) {
        auto* tr = o->AddComponent<TranslateText>();
        tr->languageData = language;
        tr->idText = {textId};
        tr->textUI = t;
    }
    return t;
}

// Returns the button's root object without any click behaviour; the caller adds its own component
// to it, such as SkipStartButton or EscapeButton.
SceneObject* Button(Scene& s, SceneObject* parent, const std::string& name, Vector2 anchor, Vector2 position,
                    LanguageData* language, int textId, Vector2 size) {
    SceneObject* o = s.CreateObject(name, parent);
    Place(o, anchor, position, size);
    // The plain wide button, dark under its white label.
    auto* image = o->AddComponent<Image>();
    image->sprite = "ButtonWide";
    image->color = {0.24f, 0.21f, 0.3f, 1};
    o->AddComponent<lb::Button>();
    Text* label = Label(s, o, "Label", {0.5f, 0.5f}, {}, size, 40, language, textId);
    // Replaces the fixed placement made by Label, so the text fills the button's rectangle.
    label->object().GetComponent<RectTransform>()->Stretch();
    return o;
}

// An existing table is returned as it is, and `idTranslate` is then ignored. An object of that
// name without the component is not reused: a new one is made.
LanguageData* SceneLanguage(Scene& s, int idTranslate) {
    if (SceneObject* o = s.Find("LanguageData"))
        if (auto* l = o->GetComponent<LanguageData>()) return l;
    SceneObject* o = s.CreateObject("LanguageData");
    auto* l = o->AddComponent<LanguageData>();
    l->idTranslate = idTranslate;
    return l;
}

}  // namespace FlowUI

namespace {

using namespace lb;

// Both points are in world space and must differ, since the view direction is their difference.
SceneObject* Viewpoint(Scene& s, SceneObject* parent, const std::string& name, Vector3 from, Vector3 lookAt) {
    SceneObject* o = s.CreateObject(name, parent);
    o->transform().SetPosition(from);
    o->transform().SetRotation(Quaternion::LookRotation(lookAt - from));
    return o;
}

// A packaged voice clip when the game ships one, else a silent stand-in of about a line's length.
std::shared_ptr<AudioClip> VoiceLine(Engine& engine, const std::string& name, float length) {
    // `length` matters only for the silent clip; a packaged one keeps its own duration.
    AudioSystem& audio = AudioSystem::Of(engine);
    if (engine.assets().Exists("sounds/" + name + ".wav")) return audio.FindClip(name);
    auto clip = AudioClip::Silence(name, length);
    audio.AddClip(clip);
    return clip;
}

// Registers a generated clip and hands it back, so it can be made and assigned in one expression.
std::shared_ptr<AudioClip> Named(Engine& engine, std::shared_ptr<AudioClip> clip) {
    AudioSystem::Of(engine).AddClip(clip);
    return clip;
}

}  // namespace

LevelStartHandles BuildLevelStart(Scene& s, const PlayerHandles& player, Enemy* clown, bool clownAppears,
                                  float tvDistance) {
    namespace Ids = TextIds::Gameplay;
    Engine& engine = s.engine();
    LevelStartHandles h;
    // The player's own table comes first, so the intro and the game interface draw their texts
    // from the same one.
    LanguageData* language = player.languageData ? player.languageData : FlowUI::SceneLanguage(s, 2);

    // ---- the television, on the floor in front of the player's start
    const Transform& pt = player.player->transform();
    const Vector3 forward = pt.rotation() * Vector3{0, 0, 1};
    const Vector3 eye = pt.position() + Vector3{0, PlayerPoints::CameraHeight, 0};
    Vector3 tvPos = pt.position() + forward * tvDistance;
    // The height is taken from the eye, not from the floor. A player at the origin facing +z with
    // `tvDistance` 3 gets the set at z 3, with its middle 0.2 below eye level.
    tvPos.y = eye.y - 0.2f;
    // FinishIntroNow looks up "LevelStart/IntroDialogue", so this name and the dialogue's must
    // change together with that path.
    SceneObject* intro = s.CreateObject("LevelStart");
    h.television = s.CreateObject("Television", intro);
    h.television->transform().SetPosition(tvPos);
    // Turned the same way as the player, which brings the set's local -z side, where the screen
    // is, round to face them.
    h.television->transform().SetRotation(pt.rotation());
    // the set's screen faces local -z, the model's front +z
    parts::Dress(s, parts::Box(s, h.television, "Cabinet", {0, 0, 0.15f}, {1.2f, 0.9f, 0.4f}, {0.12f, 0.1f, 0.09f, 1}),
                 parts::ModelFile("television"), true);
    // The cabinet is 0.9 high and so ends at -0.45; the stand, 0.6 high around -0.75, reaches from
    // -1.05 up to that edge.
    parts::Box(s, h.television, "Stand", {0, -0.75f, 0.15f}, {0.8f, 0.6f, 0.5f}, {0.3f, 0.2f, 0.12f, 1});
    // The on and off looks take the same place just in front of the cabinet, so only one should be
    // active at a time.
    h.tvOff = parts::Box(s, h.television, "ScreenOff", {0, 0, -0.06f}, {1.0f, 0.7f, 0.02f}, {0.04f, 0.05f, 0.05f, 1});
    h.tvOn = parts::Box(s, h.television, "ScreenOn", {0, 0, -0.06f}, {1.0f, 0.7f, 0.02f}, {0.75f, 0.85f, 1.0f, 1});
    h.tvOn->SetActive(false);
    // A flat picture that gives its own light; a quad maps the broadcast upright.
    h.tvOn->transform().SetLocalScale({1.0f, 0.7f, 1});
    h.tvOn->GetComponent<MeshRenderer>()->primitive = PrimitiveType::Quad;
    h.tvOn->GetComponent<MeshRenderer>()->material.shader = "Unlit/Texture";
    // The light sits on the lit screen's object, so it goes on and off with the picture.
    auto* glow = h.tvOn->AddComponent<Light>();
    glow->range = 4;
    // On the cabinet: the screen is a squashed box, which would squash the words too.
    SceneObject* caption = s.CreateObject("Caption", h.television);
    // At -0.08 the words lie just in front of the screen at -0.06. They hang on the television, so
    // switching the screen does not hide them.
    caption->transform().SetLocalPosition({0, -0.27f, -0.08f});
    auto* words = caption->AddComponent<WorldText>();
    words->size = 0.22f;
    words->color = {1, 0.95f, 0.6f, 1};
    auto* broadcast = h.tvOn->AddComponent<TvBroadcast>();
    broadcast->screen = h.tvOn->GetComponent<MeshRenderer>();
    broadcast->caption = words;

    // The intro looks at the screen, at its side while the clown speaks of other guests, and
    // ends looking straight ahead where play starts.
    const Vector3 side = pt.rotation() * Vector3{1, 0, 0};
    // All three viewpoints share the eye position and differ only in direction, so moving between
    // them turns the view without shifting it.
    SceneObject* point = Viewpoint(s, intro, "IntroPoint", eye, tvPos);
    SceneObject* point2 = Viewpoint(s, intro, "IntroPoint2", eye, eye + forward);
    SceneObject* point3 = Viewpoint(s, intro, "IntroPoint3", eye, tvPos + side * 1.5f + Vector3{0, -0.6f, 0});

    // ---- subtitle and skip button, on their own canvas since the game interface is hidden meanwhile
    h.introInterface = FlowUI::Canvas(s, "IntroInterface", 5);
    Text* subtitle = FlowUI::Label(s, h.introInterface, "Subtitle", {0.5f, 0}, {0, 140}, {1500, 160}, 44);
    h.skipButton = FlowUI::Button(s, h.introInterface, "SkipButton", {1, 0}, {-220, 100}, language, Ids::SkipIntro,
                                  {300, 100});
    h.skipButton->SetActive(false);

    // ---- the play clock and the music it starts with
    SceneObject* clockObj = s.CreateObject("LevelTimer", intro);
    h.clock = clockObj->AddComponent<TimeLevelComplite>();
    // Disabled so that the introduction does not count as play time; it is enabled once the
    // introduction is over.
    h.clock->SetEnabled(false);
    h.music = s.CreateObject("LevelMusic", intro);
    auto* music = h.music->AddComponent<AudioSource>();
    music->clip = Named(engine, AudioClip::Tone("MusicAmbient", 4.0f, 55, 0.15f));
    music->loop = true;
    music->volume = 0.4f;
    // The whole object is off, which keeps the looping music silent during the introduction.
    h.music->SetActive(false);

    // ---- the spoken introduction: nineteen lines
    SceneObject* dialogueObj = s.CreateObject("IntroDialogue", intro);
    dialogueObj->transform().SetPosition(tvPos);
    auto* voice = dialogueObj->AddComponent<AudioSource>();
    voice->playOnAwake = false;
    h.dialogue = dialogueObj->AddComponent<DialogueStartSystem>();
    // The three lists run in parallel, so entry i must describe the same line in each. Index 0
    // gives "Intro01", 8 gives "Intro09", 9 gives "Intro10" and 18 gives "Intro19". The text ids
    // are counted up from Intro01, so they must stay consecutive and in spoken order.
    for (int i = 0; i < 19; ++i) {
        const std::string n = (i < 9 ? "0" : "") + std::to_string(i + 1);
        h.dialogue->dialogAudio.push_back(VoiceLine(engine, "Intro" + n, i == 18 ? 1.0f : 2.6f));
        h.dialogue->dialogText.push_back(Ids::Intro01 + i);
        h.dialogue->dialogVoice.push_back("Intro" + n);
    }
    h.dialogue->audioSource = voice;
    // Linked only now because the broadcast was made with the screen, before the dialogue existed.
    broadcast->dialogueStartSystem = h.dialogue;
    h.dialogue->timerStop = 1.5f;
    h.dialogue->textUI = subtitle;
    h.dialogue->buttonUI = h.skipButton;
    h.dialogue->music = h.music;
    h.dialogue->timeLevelComplite = h.clock;
    h.dialogue->languageData = language;
    h.skipButton->AddComponent<SkipStartButton>()->dialogueSystem = h.dialogue;

    h.startLevel = intro->AddComponent<StartLevel>();
    h.startLevel->cameraMain = player.camera->GetComponent<Camera>();
    h.startLevel->controller = player.controller;
    h.startLevel->mainCanvas = player.canvas;
    h.startLevel->dialogueStartSystem = h.dialogue;
    h.startLevel->point = point;
    h.startLevel->point2 = point2;
    h.startLevel->point3 = point3;
    h.startLevel->tvOn = h.tvOn;
    h.startLevel->tvOff = h.tvOff;
    // A clown that is to appear is hidden here and handed to StartLevel. With `clownAppears` off
    // its active state is left alone and StartLevel gets no enemy.
    if (clown && clownAppears) {
        clown->object().SetActive(false);
        h.startLevel->enemy = &clown->object();
    }

    // ---- difficulty
    SceneObject* loadObj = s.CreateObject("LoadDifficulty", intro);
    h.loadDifficulty = loadObj->AddComponent<LoadDifficulty>();
    h.loadDifficulty->enemy = clown;
    // The hard level's extra watcher: a second camera box high in a corner of the start room.
    h.dopCamera = parts::Box(s, intro, "DopCamera", {}, {0.3f, 0.2f, 0.4f}, {0.1f, 0.1f, 0.1f, 1});
    // Placed in world space: with `tvDistance` 3 it hangs 2.5 ahead of the player, 2 to the right
    // and 1.6 above eye level.
    h.dopCamera->transform().SetPosition(eye + forward * (tvDistance - 0.5f) + side * 2 + Vector3{0, 1.6f, 0});
    h.dopCamera->SetActive(false);
    h.loadDifficulty->dopCamera = h.dopCamera;
    // The link runs both ways: the difficulty object knows the clown, and the clown knows the
    // difficulty object.
    if (clown) clown->loadDifficulty = h.loadDifficulty;

    // ---- escape and win
    h.escapeInterface = FlowUI::Canvas(s, "EscapeInterface", 20);
    SceneObject* fadeObj = s.CreateObject("Fade", h.escapeInterface);
    fadeObj->AddComponent<RectTransform>()->Stretch();
    auto* fade = fadeObj->AddComponent<Image>();
    // Black but fully transparent, so nothing is covered until the win sequence, which holds this
    // image, raises its alpha.
    fade->color = {0, 0, 0, 0};
    FlowUI::Label(s, h.escapeInterface, "Escaped", {0.5f, 0.5f}, {}, {1200, 200}, 80, nullptr);
    h.escapeInterface->SetActive(false);

    SceneObject* winObj = s.CreateObject("WinLevel", intro);
    h.win = winObj->AddComponent<WinLevelSystem>();
    h.win->image = fade;
    h.win->mainCanvas = player.canvas;
    h.win->escapeCanvas = h.escapeInterface;
    h.win->timeLevelComplite = h.clock;
    h.win->enemy = clown;
    h.win->musicScene = h.music;
    h.win->goodFinalScenes.assign(kGoodFinalScenes.begin(), kGoodFinalScenes.end());
    h.win->badFinalScenes.assign(kBadFinalScenes.begin(), kBadFinalScenes.end());

    // Sits on the player's canvas, so it is shown and hidden along with the game interface.
    h.escapeButton = FlowUI::Button(s, player.canvas, "EscapeButton", {0.5f, 0}, {0, 300}, language, Ids::EscapeButton,
                                    {360, 120});
    h.escapeButton->SetActive(false);
    h.escape = h.escapeButton->AddComponent<EscapeButton>();
    h.escape->audioSource = player.playerAudio;
    // Each clip has its own name and noise seed, 90 to 93, so the four differ from one another.
    for (int i = 0; i < 4; ++i)
        h.escape->escapeSounds.push_back(
            Named(engine, AudioClip::Noise("Escape" + std::to_string(i), 1.2f, 90 + static_cast<uint32_t>(i), 0.4f)));
    h.escape->winLevel = h.win;
    if (clown) h.escape->enemy = &clown->object();
    return h;
}

// Does nothing if the scene has no introduction. It changes only the dialogue and the objects that
// refers to; the camera, controller and clown are not touched here.
void FinishIntroNow(Scene& s) {
    SceneObject* o = s.Find("LevelStart/IntroDialogue");
    DialogueStartSystem* dialogue = o ? o->GetComponent<DialogueStartSystem>() : nullptr;
    if (!dialogue) return;
    // One past the last index, 19 for the full introduction, so no line is left to speak.
    dialogue->dialogId = static_cast<int>(dialogue->dialogAudio.size());
    dialogue->timerStop = 0;
    // The button, music and clock are each checked, so a dialogue wired without one of them can
    // still be finished.
    if (SceneObject* skip = dialogue->buttonUI.Get()) skip->SetActive(false);
    if (SceneObject* music = dialogue->music.Get()) music->SetActive(true);
    if (TimeLevelComplite* clock = dialogue->timeLevelComplite.Get()) clock->SetEnabled(true);
    dialogue->dialogFalse = true;
    // Disabled last, so the dialogue does not run on from the state set above.
    dialogue->SetEnabled(false);
}

}  // namespace game
