/*
 * Assembles everything that follows the player's death: the balloon counter, respawn points,
 * cameras, red overlay, spoken line and the help for the last balloon. CreateLevelManager finds or
 * makes the central object with its language table, and BuildLevelManager adds the logic to it.
 * That object is inactive during the wiring and gets its earlier state back at the end.
 * HealthManager, DialogRespawn and ConfigTimeGame are created before the components that refer to
 * them, and the returned handles expose the parts to the caller. The player must already stand at
 * the start, because the respawn point and cameras copy that pose.
 */
#include "game/prefabs/LevelManagerPrefab.h"
#include "game/prefabs/PrefabParts.h"

#include "engine/audio/Audio.h"
#include "engine/render/Render.h"
#include "engine/ui/UI.h"
#include "game/death/DethRespawn.h"
#include "game/death/DialogRespawn.h"
#include "game/death/HealthManager.h"
#include "game/death/HelthTicketHelp.h"
#include "game/death/KillCloseUp.h"
#include "game/enemy/Enemy.h"
#include "game/flow/ConfigTimeGame.h"
#include "game/interaction/Inventor.h"
#include "game/ui/CameraGlitch.h"
#include "game/ui/HintPosition.h"
#include "game/ui/ShaderUnscaledTime.h"
#include "game/prefabs/PlayerPrefab.h"
#include "game/ui/LanguageData.h"
#include "game/ui/TextIds.h"
#include "game/ui/TranslateText.h"

namespace game {

// Scene-set private fields of the death classes, written as a level would.
struct LevelManagerWiring {
    // The field is private, so DethRespawn has to name this struct as a friend. Renaming the
    // struct or moving it into the unnamed namespace would break that access.
    static void TextsReset(DethRespawn& d, std::vector<Ref<Text>> texts) { d.textsReset = std::move(texts); }
    // Takes everything the help needs in one call: its panel, the canvases to hide, and the
    // components it works with.
    static void TicketHelp(HelthTicketHelp& h, SceneObject* bar, std::vector<Ref<SceneObject>> disable, HealthManager* health,
                           ConfigTimeGame* time, DethRespawn* death) {
        h.helpBar = bar;
        h.disableCanvas = std::move(disable);
        h.healthManager = health;
        h.configTime = time;
        h.dethRespawn = death;
    }
};

namespace {

namespace T = TextIds::Gameplay;

using parts::Place;

// Labels ignore touches, so one lying over a button, as on the help panel, does not block the
// press.
Text* Label(Scene& s, SceneObject* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
            int fontSize) {
    SceneObject* o = s.CreateObject(name, parent);
    Place(o, anchor, position, size);
    auto* t = o->AddComponent<Text>();
    t->fontSize = fontSize;
    t->alignment = TextAnchor::MiddleCenter;
    t->raycastTarget = false;
    return t;
}

// Attaches a single text id to an existing label; the wording comes from the language table and
// not from this builder.
void Translated(Text* text, LanguageData* language, int id) {
    auto* tr = text->object().AddComponent<TranslateText>();
    tr->languageData = language;
    tr->idText = {id};
    tr->textUI = text;
}

// Position and rotation are in world space, as the camera has no parent. It is returned inactive,
// and the caller may still raise its depth.
SceneObject* HiddenCamera(Scene& s, const std::string& name, Vector3 position, Quaternion rotation) {
    SceneObject* o = s.CreateObject(name);
    o->transform().SetPosition(position);
    o->transform().SetRotation(rotation);
    o->AddComponent<Camera>()->depth = 1;  // drawn over the player's camera while shown
    o->SetActive(false);
    return o;
}

// Three balloon icons in the corner of the play interface, each with its ribbon.
SceneObject* BalloonBar(Scene& s, SceneObject* canvas, HealthManager& health) {
    SceneObject* bar = s.CreateObject("CounterBalloons", canvas);
    Place(bar, {0, 1}, {170, -80}, {300, 110});
    for (int i = 0; i < 3; ++i) {
        SceneObject* icon = s.CreateObject("Balloon" + std::to_string(i), bar);
        // The icons' centres fall at 50, 150 and 250 along the 300 wide bar; at 90 wide they leave
        // gaps of 10.
        Place(icon, {0, 0.5f}, {50.0f + 100.0f * static_cast<float>(i), 10}, {90, 90});
        auto* image = icon->AddComponent<Image>();
        image->sprite = kBalloonSprite;
        image->raycastTarget = false;
        SceneObject* ribbon = s.CreateObject("Ribbon", icon);
        Place(ribbon, {0.5f, 0}, {0, -20}, {8, 40});
        auto* line = ribbon->AddComponent<Image>();
        line->color = {0.9f, 0.9f, 0.9f, 1};
        line->raycastTarget = false;
        // Icon and ribbon are pushed in the same pass, so one index means the same balloon in both
        // lists. Keep the two in step when changing the number of balloons.
        health.healthSprites.push_back(image);
        health.balloons.push_back(ribbon);
    }
    // A single burst picture serves all three balloons.
    health.healthPassive = kBalloonBurstSprite;
    return bar;
}

// The help shown once on the last balloon; its button resumes game time and brings the play
// interface back.
SceneObject* TicketHelpPanel(Scene& s, LanguageData* language, SceneObject*& closeButton) {
    // Gives back two objects: the panel as the result and its button through closeButton, whose
    // click handler is bound later by BuildLevelManager. The panel is a canvas of its own, so it
    // can stay visible while the play canvas is hidden.
    SceneObject* panel = s.CreateObject("TicketHelpPanel");
    panel->AddComponent<Canvas>();
    panel->AddComponent<RectTransform>()->Stretch();
    SceneObject* back = s.CreateObject("Background", panel);
    back->AddComponent<RectTransform>()->Stretch();
    back->AddComponent<Image>()->color = {0, 0, 0, 0.75f};
    // Faint drifting snow: game time stands still behind the panel, the picture does not.
    SceneObject* snow = s.CreateObject("Snow", panel);
    snow->AddComponent<RectTransform>()->Stretch();
    auto* noise = snow->AddComponent<Image>();
    noise->sprite = "OverlayTexture";
    noise->color = {0.8f, 0.8f, 0.85f, 0.06f};
    noise->raycastTarget = false;
    // Drives the snow image from unscaled time, which keeps running while game time is stopped.
    snow->AddComponent<ShaderUnscaledTime>()->imageShader = noise;
    Translated(Label(s, panel, "Title", {0.5f, 0.5f}, {0, 180}, {900, 90}, 56), language, T::TicketHelpTitle);
    Translated(Label(s, panel, "Text", {0.5f, 0.5f}, {0, 40}, {1100, 180}, 36), language, T::TicketHelpText);
    closeButton = s.CreateObject("ButtonCloseTicketHelp", panel);
    Place(closeButton, {0.5f, 0.5f}, {0, -140}, {320, 100});
    closeButton->AddComponent<Image>()->sprite = "ButtonWide";
    closeButton->AddComponent<Button>();
    Text* close = Label(s, closeButton, "Label", {0.5f, 0.5f}, {}, {320, 100}, 40);
    Translated(close, language, T::TicketHelpClose);
    // Hidden only after all its children are built; HelthTicketHelp receives it as the bar to
    // show.
    panel->SetActive(false);
    return panel;
}

// Registers the clip with the audio system and passes it through, so that it can be created and
// assigned in one expression.
std::shared_ptr<AudioClip> Named(AudioSystem& audio, std::shared_ptr<AudioClip> clip) {
    audio.AddClip(clip);
    return clip;
}

}  // namespace

// Safe to call repeatedly: an object already carrying the name is returned as it is, with nothing
// added. Builders that need the language table early can call this before BuildLevelManager does.
SceneObject* CreateLevelManager(Scene& s) {
    if (SceneObject* o = s.Find(kLevelManagerName)) return o;
    SceneObject* o = s.CreateObject(kLevelManagerName);
    // Set to the gameplay table before it wakes and loads.
    o->SetActive(false);
    o->AddComponent<LanguageData>()->idTranslate = LanguageFile::Gameplay;
    o->SetActive(true);
    return o;
}

// Call once per scene. Only the language object is looked up and reused; the other components and
// objects are added anew on each call. The enemy in the setup may be null.
LevelManagerHandles BuildLevelManager(Scene& s, const PlayerHandles& p, const LevelManagerSetup& setup) {
    AudioSystem& audio = AudioSystem::Of(s.engine());
    LevelManagerHandles h;
    SceneObject* lm = CreateLevelManager(s);
    h.levelManager = lm;
    auto* language = lm->GetComponent<LanguageData>();

    // Built hidden so that nothing runs half-wired.
    const bool wasActive = lm->activeSelf();
    lm->SetActive(false);

    auto* voice = lm->AddComponent<AudioSource>();
    // This one source is shared by the death sound and the respawn lines, so it must stay silent
    // until one of them uses it.
    voice->playOnAwake = false;

    auto* health = lm->AddComponent<HealthManager>();
    h.healthManager = health;
    h.balloonBar = BalloonBar(s, p.canvas, *health);

    // Places and cameras of the sequence.
    const Transform& start = p.player->transform();
    // Copied from where the player stands now; moving the player after this call does not move the
    // respawn point.
    h.playerRespawn = s.CreateObject("PlayerRespawn", lm);
    h.playerRespawn->transform().SetPosition(start.position());
    h.playerRespawn->transform().SetRotation(start.rotation());
    h.enemyRespawn = s.CreateObject("EnemyRespawn", lm);
    h.enemyRespawn->transform().SetPosition(setup.enemyRespawn);
    // The cut-scene looks down at the respawn point from above and behind it.
    Vector3 back = start.rotation() * Vector3{0, 0, -2.5f};
    // The camera sits 2.5 behind and 2.0 above the start. Tilted down by 35 degrees, its line of
    // sight falls about 1.75 over that distance and passes roughly 0.25 above the start position.
    // Changing one of the three numbers means adjusting the others.
    h.startCamera = HiddenCamera(s, "RespawnCamera", start.position() + back + Vector3{0, 2.0f, 0},
                                 start.rotation() * Quaternion::Euler(35, 0, 0));
    // Placed 0.6 above the start position and facing the start direction; this is only its initial
    // pose.
    h.deadCamera = HiddenCamera(s, "DeadCamera", start.position() + Vector3{0, 0.6f, 0}, start.rotation());
    h.deadCamera->AddComponent<AudioSource>()->playOnAwake = false;

    // The picture breaks up as the player dies, and stays broken on the dead camera.
    h.deadCamera->AddComponent<CameraGlitch>();
    SceneObject* closeUp = HiddenCamera(s, "KillCloseUpCamera", {}, Quaternion::Identity());
    // Raised above the depth of 1 shared by the other two cameras, so the close-up wins if one of
    // them is also on.
    closeUp->GetComponent<Camera>()->depth = 2;
    closeUp->GetComponent<Camera>()->fieldOfView = 50;
    // A short near distance keeps a face right in front of the lens from being cut away.
    closeUp->GetComponent<Camera>()->nearClipPlane = 0.05f;
    closeUp->AddComponent<CameraGlitch>()->Intensity = 0.5f;

    h.dethCanvas = s.CreateObject("DeathOverlay");
    h.dethCanvas->AddComponent<Canvas>();
    h.dethCanvas->AddComponent<RectTransform>()->Stretch();
    auto* flash = h.dethCanvas->AddComponent<Image>();
    flash->color = {0.55f, 0, 0, 0.45f};
    // The red covers the full screen and must let touches through.
    flash->raycastTarget = false;
    // The close-up logic lives on the overlay itself, so it can only run while the overlay is
    // active.
    h.killCloseUp = h.dethCanvas->AddComponent<KillCloseUp>();
    h.killCloseUp->closeUpCamera = closeUp->GetComponent<Camera>();
    h.killCloseUp->flash = flash;
    // Without an enemy the clown stays unset; taking its object from a null pointer must be
    // avoided.
    if (setup.enemy) h.killCloseUp->clown = &setup.enemy->object();
    h.dethCanvas->SetActive(false);

    // The line said after a respawn. It is spoken during the cut-scene, while the play interface
    // is hidden, so its subtitle has a canvas of its own above it.
    SceneObject* subtitles = s.CreateObject("RespawnInterface");
    auto* subtitleCanvas = subtitles->AddComponent<Canvas>();
    // Together with overrideSorting this draws the subtitle canvas by its own order rather than an
    // inherited one.
    subtitleCanvas->sortingOrder = 4;
    subtitleCanvas->overrideSorting = true;
    subtitles->AddComponent<RectTransform>()->Stretch();
    Text* subtitle = Label(s, subtitles, "RespawnSubtitle", {0.5f, 0}, {0, 200}, {1200, 80}, 36);
    auto* dialog = lm->AddComponent<DialogRespawn>();
    h.dialogRespawn = dialog;
    // The text ids, the sounds and the voice names below are three lists in the same order, so a
    // new line needs an entry in each.
    dialog->textDialog = {T::RespawnLine1, T::RespawnLine2, T::RespawnLine3};
    dialog->uiText = subtitle;
    dialog->audioSource = voice;
    // The player's recorded lines; the stand-ins play where a recording is missing.
    dialog->soundsDialog = {Named(audio, AudioClip::Tone("RespawnLine1", 2.6f, 210, 0.3f)),
                            Named(audio, AudioClip::Tone("RespawnLine2", 2.9f, 190, 0.3f)),
                            Named(audio, AudioClip::Tone("RespawnLine3", 2.4f, 230, 0.3f))};
    // These names match the clips registered just above.
    dialog->dialogVoice = {"RespawnLine1", "RespawnLine2", "RespawnLine3"};
    dialog->languageData = language;

    auto* death = lm->AddComponent<DethRespawn>();
    h.dethRespawn = death;
    death->mainCanvas = p.canvas;
    death->startCamera = h.startCamera;
    death->mainCameraTransform = p.camera;
    death->player = p.player;
    death->playerRespawn = h.playerRespawn;
    death->enemy = setup.enemy;
    // The head is passed on as the setup gives it, independently of the enemy.
    death->head = setup.enemyHead;
    death->enemyRespawn = h.enemyRespawn;
    death->audioSource = voice;
    death->sound = Named(audio, AudioClip::Noise("DeathPunch", 0.6f, 91, 0.9f));
    death->inventor = p.inventor;
    death->itemsImage = p.itemsImage;
    // Both drop points are the same object here, so dropped items have one place to fall from.
    death->pointDrop = p.pointDrop;
    death->playerPointDrop = p.pointDrop;
    // A player may have no joystick, so the null check comes before asking for its object.
    death->joystick = p.joystick ? &p.joystick->object() : nullptr;
    death->touchpad = p.touchpad;
    death->healthManager = health;
    death->dialogRespawn = dialog;
    death->deadCamera = h.deadCamera;
    death->loadDethSceneName = setup.gameOverScene;
    death->dethCanvas = h.dethCanvas;
    death->hintPosition = p.hintPosition;
    // Lists the texts to be reset: the aim's prompt on the play canvas and the respawn subtitle on
    // its own canvas.
    LevelManagerWiring::TextsReset(*death, {Ref<Text>(p.prompt), Ref<Text>(subtitle)});

    auto* time = lm->AddComponent<ConfigTimeGame>();
    h.configTime = time;
    // This call also fills ticketHelpClose, which the click binding below depends on.
    h.ticketHelpPanel = TicketHelpPanel(s, language, h.ticketHelpClose);
    auto* help = lm->AddComponent<HelthTicketHelp>();
    h.ticketHelp = help;
    // The play canvas is the only one hidden behind the help, and the button's listener below is
    // what brings it back.
    LevelManagerWiring::TicketHelp(*help, h.ticketHelpPanel, {Ref<SceneObject>(p.canvas)}, health, time, death);
    auto& close = h.ticketHelpClose->GetComponent<Button>()->onClick;
    // Bound by name, so renaming ActiveTime in ConfigTimeGame would break this without a compile
    // error here.
    close.Bind(time, "ActiveTime");
    SceneObject* panel = h.ticketHelpPanel;
    SceneObject* canvas = p.canvas;
    // The objects are captured as Ref and tested at the click, because the listener outlives this
    // function and they may be gone by then. The local copies above exist so that no reference to
    // the returned handles is captured.
    close.AddListener([panel = Ref<SceneObject>(panel), canvas = Ref<SceneObject>(canvas), death = Ref<DethRespawn>(death)] {
        if (panel) panel->SetActive(false);
        // During the respawn cut-scene the interface comes back with the player.
        if (canvas && !(death && death->start)) canvas->SetActive(true);
    });

    // Restores the state found at the beginning: a manager the caller had switched off stays off,
    // otherwise its components wake here, fully wired.
    lm->SetActive(wasActive);
    return h;
}

}  // namespace game
