/*
 * Builds locks out of code-made scene objects: padlocks on doors, code doors with a keypad, a wall
 * clock, and drawers or cupboards, along with the player's panels, buttons and sounds for them.
 * BuildLockPanels has to run first, since it fills the LockPanels record that the other builders
 * read for the main canvas, cameras, audio and shared buttons. A builder then makes its world
 * objects, wires the components to the panels by plain field assignment, and returns handles for
 * the scene to go on with. Roots that carry randomising or animated parts stay inactive until that
 * wiring is done. Animator controllers are found again by name and shared between locks of a kind.
 */
#include "game/prefabs/LockPrefabs.h"

#include <cmath>

#include "engine/physics/Colliders.h"
#include "game/flow/ConfigTimeGame.h"
#include "game/framework/NameObject.h"
#include "game/interaction/Inventor.h"
#include "game/interaction/PlayerInteract.h"
#include "game/player/ButtonPanel.h"
#include "game/prefabs/LevelStartPrefab.h"
#include "game/prefabs/PlayerPrefab.h"
#include "game/prefabs/PrefabParts.h"
#include "game/ui/PerehodEffect.h"
#include "game/ui/TextIds.h"
#include "game/world/ButtonPassword.h"
#include "game/world/ButtonPolka.h"
#include "game/world/ButtonPudlockExit.h"
#include "game/world/ClockSystem.h"
#include "game/world/Door.h"
#include "game/world/LockButton.h"
#include "game/world/LockPicksHelp.h"
#include "game/world/LooterTable.h"
#include "game/world/PasswordPanel.h"
#include "game/world/Polka.h"
#include "game/world/Pudlock.h"
#include "game/world/PudlockRay.h"
#include "game/world/PudlockSystem.h"
#include "game/world/RandomPassword.h"
#include "game/world/RandomTimeClock.h"

namespace game {

namespace {

namespace T = TextIds::Gameplay;
using parts::Named;
using parts::Place;

// Where the game interface shows the action on the object in sight (the door button's place).
constexpr int kPanelSorting = 10;
// A cupboard door swings far back along the front, out of the way of a player reaching in.
constexpr float kShelfDoorSwing = 150;
constexpr Color kPanelBack{0.04f, 0.04f, 0.06f, 0.92f};
constexpr Color kSteel{0.42f, 0.44f, 0.48f, 1}, kBrass{0.8f, 0.64f, 0.25f, 1}, kDark{0.1f, 0.1f, 0.12f, 1},
    kPaper{0.93f, 0.9f, 0.8f, 1}, kInk{0.08f, 0.08f, 0.2f, 1}, kWoodLight{0.55f, 0.38f, 0.22f, 1},
    kWoodDark{0.38f, 0.25f, 0.14f, 1};

SceneObject* Child(Scene& s, const std::string& name, SceneObject* parent, Vector3 local) {
    return parts::Point(s, name, parent, local);
}

// Gives the object a mesh and colour but no collider, so what is drawn here takes no aim and
// blocks nobody until a collider is added separately.
MeshRenderer* Draw(SceneObject* o, PrimitiveType shape, Color color) {
    auto* r = o->AddComponent<MeshRenderer>();
    r->primitive = shape;
    r->material.color = color;
    return r;
}

// A drawn box under `parent`: scaled to `size`, optionally solid.
SceneObject* Box(Scene& s, const std::string& name, SceneObject* parent, Vector3 centre, Vector3 size, Color color,
                 bool solid = false) {
    SceneObject* o = Child(s, name, parent, centre);
    // The size is applied as scale. The collider below is therefore added without a size of its
    // own, and anything parented to this box is measured in fractions of it, not in metres: a
    // child 0.8 wide on a box 0.25 wide comes out 0.2 m.
    o->transform().SetLocalScale(size);
    Draw(o, PrimitiveType::Box, color);
    if (solid) o->AddComponent<BoxCollider>();
    return o;
}

// A full-screen panel of its own, hidden until a button opens it; the backdrop takes every touch
// so nothing of the game interface underneath reacts.
SceneObject* Panel(Scene& s, const std::string& name, Color back = kPanelBack) {
    // The panel has no parent, so switching a lock's root or the play interface off and on leaves
    // it alone. Its callers fill it after it has been hidden, which means the components they add
    // to it are wired while it is inactive.
    SceneObject* panel = s.CreateObject(name);
    auto* canvas = panel->AddComponent<Canvas>();
    canvas->sortingOrder = kPanelSorting;
    panel->AddComponent<RectTransform>()->Stretch();
    SceneObject* backdrop = s.CreateObject("Background", panel);
    backdrop->AddComponent<RectTransform>()->Stretch();
    backdrop->AddComponent<Image>()->color = back;
    panel->SetActive(false);
    return panel;
}

// A picture (a plain rectangle unless a sprite of that name ships) that takes no touches.
Image* Picture(Scene& s, const std::string& name, SceneObject* parent, Vector2 anchor, Vector2 position, Vector2 size,
               Color color, Vector2 pivot = {0.5f, 0.5f}) {
    SceneObject* o = s.CreateObject(name, parent);
    // The placed position is that of the pivot. With the default the picture is centred there;
    // with {0.5, 0} it stands on that point by its lower edge and turns about it, which is what
    // the pick and the clock hands of the panel rely on.
    Place(o, anchor, position, size)->pivot = pivot;
    auto* image = o->AddComponent<Image>();
    image->sprite = name;
    image->color = color;
    image->raycastTarget = false;
    return image;
}

// A wide labelled button of a panel.
SceneObject* PanelButton(Scene& s, const std::string& name, SceneObject* parent, Vector2 anchor, Vector2 position,
                         Vector2 size, LanguageData* language, int textId, const std::string& label = "") {
    // Callers pass either a text id and no label, or a literal label with the id -1 for text that
    // is the same in every language, such as the keypad symbols.
    SceneObject* o = parts::UIButton(s, parent, name, anchor, position, true, size);
    o->GetComponent<Image>()->sprite = "ButtonWide";
    Text* t = FlowUI::Label(s, o, "Label", {0.5f, 0.5f}, {}, size, 40, language, textId);
    t->text = label;
    t->color = kDark;
    return o;
}


// Puts the same component on both ends of a panel: with `exit` false on the button in the play
// interface that opens it, with `exit` true on the panel's own leave button. The fields are copied
// from `p` at this moment, so the canvas, camera, audio, transition and touchpad must already be
// in it. The picking panel does not come through here, as it uses ButtonPudlockExit.
ButtonPanel* PanelOpener(SceneObject* button, const LockPanels& p, SceneObject* panel, bool exit) {
    auto* b = button->AddComponent<ButtonPanel>();
    b->exit = exit;
    b->mainCanvas = p.mainCanvas;
    b->panelCanvas = panel;
    b->playerItemCamera = p.playerItemCamera;
    b->audioSource = p.playerAudio;
    b->perehodEffect = p.perehodEffect;
    b->touchpad = p.touchpad;
    b->mobileController = p.controller;
    return b;
}

// Makes a clip of one curve with two keys, `from` at the start and `to` at `length`. `path` names
// the child to move below the object that carries the animator, so it has to match the name given
// to that child, such as "FaceHinge" or "Drawer". Passing the same value twice gives a clip that
// simply holds a pose.
std::shared_ptr<AnimationClip> Clip(const std::string& name, const std::string& path, CurveProperty property, Vector3 from,
                                    Vector3 to, float length) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    AnimationCurve curve;
    curve.path = path;
    curve.property = property;
    curve.keys = {{0, from}, {length, to}};
    clip->curves.push_back(curve);
    clip->length = length;
    clip->Finish();
    return clip;
}

// Shut, opening and closing states on one bool, as the doors have them.
std::shared_ptr<AnimatorController> ToggleController(Engine& engine, const std::string& name, const std::string& flag,
                                                     const std::string& path, CurveProperty property, Vector3 shut,
                                                     Vector3 open, float length) {
    AnimationSystem& anim = AnimationSystem::Of(engine);
    // A controller already registered under this name is returned as it is and the remaining
    // arguments are ignored. One name must therefore stand for one path, one pair of poses and one
    // length; a lock that needs other values needs another name.
    if (auto c = anim.FindController(name)) return c;
    auto c = std::make_shared<AnimatorController>();
    c->name = name;
    AnimatorParameter p;
    p.name = flag;
    p.type = ParameterType::Bool;
    c->parameters.push_back(p);
    // Closed holds the shut pose from the start, so a new lock does not play its closing movement
    // first. Nothing leads back to Closed: after the first use the shut lock rests at the end of
    // Close, which is why Close needs its own way to Open.
    c->states = {{"Closed", Clip(name + "Shut", path, property, shut, shut, 0.1f), 1},
                 {"Open", Clip(name + "Opening", path, property, shut, open, length), 1},
                 {"Close", Clip(name + "Closing", path, property, open, shut, length), 1}};
    c->defaultState = "Closed";
    auto when = [&](const char* from, const char* to, ConditionMode mode) {
        AnimatorTransition t;
        t.from = from;
        t.to = to;
        t.conditions.push_back({flag, mode, 0});
        return t;
    };
    // Raising the flag leads to Open from either shut state, and dropping it leads from Open to
    // Close. With the flag going true, false, true the states run Closed, Open, Close, Open.
    c->transitions = {when("Closed", "Open", ConditionMode::If), when("Close", "Open", ConditionMode::If),
                      when("Open", "Close", ConditionMode::IfNot)};
    // Prepared after the parameters, states and transitions are all in place, and registered last,
    // so that a later lookup by name finds a finished controller.
    c->Prepare();
    anim.AddController(c);
    return c;
}

constexpr const char* kPerehodController = "Perehod";
// Time of the last key of the cover's flash, in seconds. The cover reaches full size at 0.12 and
// spends the remaining 0.48 shrinking away.
constexpr float kPerehodLength = 0.6f;
// Above every panel, so the cover hides whatever opens under it.
constexpr int kPerehodSorting = 50;

// The transition's cover on a canvas of its own; returns its animator.
Animator* BuildPerehodEffect(Scene& s) {
    SceneObject* o = s.CreateObject("PerehodEffect");
    auto* canvas = o->AddComponent<Canvas>();
    canvas->sortingOrder = kPerehodSorting;
    o->AddComponent<RectTransform>()->Stretch();
    // Scaled to nothing while at rest, as the flash animates the scale and not the active state.
    // The object can thus stay active with its animator ready to be triggered.
    o->transform().SetLocalScale({0, 0, 0});
    auto* image = o->AddComponent<Image>();
    image->color = {0, 0, 0, 0};
    // The cover lies over the whole screen above every panel, so if it took touches it would keep
    // them from the buttons below while it is stretched out.
    image->raycastTarget = false;
    AnimationSystem& anim = AnimationSystem::Of(s.engine());
    auto controller = anim.FindController(kPerehodController);
    if (!controller) {
        // The curve is given no path, unlike those made by Clip, because the animator sits on the
        // very object whose scale changes.
        auto scale = [](const char* name, std::vector<Keyframe> keys) {
            auto clip = std::make_shared<AnimationClip>();
            clip->name = name;
            AnimationCurve curve;
            curve.property = CurveProperty::LocalScale;
            curve.keys = std::move(keys);
            clip->curves.push_back(curve);
            clip->Finish();
            return clip;
        };
        controller = parts::TriggeredClip(kPerehodController, "Perehod", scale("PerehodIdle", {{0, {}}, {0.1f, {}}}),
                                          scale("PerehodFlash", {{0, {}}, {0.12f, {1, 1, 1}}, {kPerehodLength, {}}}));
        anim.AddController(controller);
    }
    auto* animator = o->AddComponent<Animator>();
    animator->controller = controller;
    // The component gets the image itself, since the image starts fully transparent and the scale
    // animation alone would show nothing.
    o->AddComponent<PerehodEffect>()->cover = image;
    return animator;
}

// The clips are filled in by position in Sounds. All members have the same type, so two of them
// swapped in one list would still compile and merely play the wrong sound; a new clip has to go at
// the same place in both lists.
struct LockSounds {
    std::shared_ptr<AudioClip> padlockOpen, slider, turnStart, turnLoop, pickBreak, key, error, accepted, clockTick,
        clockOpen, drawerOpen, drawerClose;
};

// Generated stand-ins until recorded sounds ship.
LockSounds Sounds(Engine& engine) {
    // Each builder asks for the whole set and takes the few clips it needs, so no builder depends
    // on another one having loaded them.
    AudioSystem& a = AudioSystem::Of(engine);
    return {Named(a, AudioClip::Noise("PadlockOpen", 0.35f, 91, 0.7f)),  Named(a, AudioClip::Tone("PickClick", 0.05f, 1800, 0.3f)),
            Named(a, AudioClip::Noise("PickTurnStart", 0.12f, 92, 0.4f)), Named(a, AudioClip::Noise("PickTurnLoop", 0.5f, 93, 0.2f)),
            Named(a, AudioClip::Noise("PickBreak", 0.25f, 94, 0.8f)),    Named(a, AudioClip::Tone("KeypadButton", 0.08f, 1200, 0.3f)),
            Named(a, AudioClip::Tone("KeypadError", 0.4f, 220, 0.5f)),   Named(a, AudioClip::Tone("CodeAccepted", 0.5f, 990, 0.5f)),
            Named(a, AudioClip::Tone("ClockTick", 0.05f, 2400, 0.3f)),   Named(a, AudioClip::Noise("ClockOpen", 0.6f, 95, 0.5f)),
            Named(a, AudioClip::Noise("DrawerOpen", 0.45f, 96, 0.4f)),   Named(a, AudioClip::Noise("DrawerClose", 0.35f, 97, 0.5f))};
}

}  // namespace

namespace {

// The lock-picking panel: the padlock with its cylinder and pick, a lamp per pick position over
// the slider, the hold-to-turn button and the leave button.
void BuildPicklockPanel(Scene& s, LockPanels& p, const LockSounds& sounds) {
    // Reads the ray, the picking button, the audio source, the transition and the touchpad out of
    // `p`, so BuildLockPanels must have set those before the call. What is made here goes back
    // into `p` for the padlocks built later.
    SceneObject* panel = Panel(s, "CanvasPicklock");
    p.picklockCanvas = panel;
    FlowUI::Label(s, panel, "Title", {0.5f, 1}, {0, -70}, {1400, 80}, 52, p.languageData, T::LockPickTitle);
    FlowUI::Label(s, panel, "HowTo", {0.5f, 1}, {0, -140}, {1600, 60}, 30, p.languageData, T::LockPickHowTo);

    Image* body = Picture(s, "PadlockBody", panel, {0.5f, 0.5f}, {0, 90}, {400, 360}, kSteel);
    Picture(s, "PadlockShackle", panel, {0.5f, 0.5f}, {0, 320}, {240, 110}, {0.65f, 0.66f, 0.7f, 1});
    // The keyway is a child of the cylinder and turns with it, while the pick below is a child of
    // the body. Turning the cylinder therefore leaves the pick's own angle alone.
    Image* cylinder = Picture(s, "Cylinder", &body->object(), {0.5f, 0.5f}, {0, 20}, {210, 210}, kBrass);
    Picture(s, "Keyway", &cylinder->object(), {0.5f, 0.5f}, {}, {34, 130}, kDark);
    // The pick hangs from the keyway; its angle follows the slider.
    Image* pick = Picture(s, "Pick", &body->object(), {0.5f, 0.5f}, {0, 20}, {14, 300}, {0.85f, 0.87f, 0.9f, 1}, {0.5f, 0});
    p.cylinder = &cylinder->object();
    p.pick = &pick->object();

    SceneObject* sliderObj = s.CreateObject("SliderPick", panel);
    const Vector2 sliderSize{900, 90};
    Place(sliderObj, {0.5f, 0.5f}, {0, -250}, sliderSize);
    auto* handle = sliderObj->AddComponent<Image>();
    handle->sprite = "Slider";
    auto* slider = sliderObj->AddComponent<Slider>();
    // The range and the starting value are set before the listeners are bound further down, and
    // the value goes in without notification, so building the panel neither clicks nor lights
    // lamps.
    slider->SetWholeNumbers(true);
    slider->SetMaxValue(PudlockSystem::kLastPosition);
    slider->SetValueWithoutNotify(PudlockSystem::kStartPosition);
    p.pickSlider = slider;

    auto* system = panel->AddComponent<PudlockSystem>();
    p.pudlockSystem = system;
    system->picklockRotate = &pick->object();
    system->slider = slider;
    system->audioSource = p.playerAudio;
    system->sound = sounds.slider;
    system->sliderHandle = handle;
    // One lamp over each stop of the slider's knob.
    SceneObject* row = s.CreateObject("Indicators", panel);
    Place(row, {0.5f, 0.5f}, {0, -180}, {sliderSize.x, 40});
    // The knob's centre cannot reach the ends of the bar: it travels the width less one knob, here
    // 900 - 90 = 810.
    const float knob = sliderSize.y, travel = sliderSize.x - knob;
    for (int i = 0; i <= PudlockSystem::kLastPosition; ++i) {
        // Anchor of the lamp as a fraction of the row, which is as wide as the slider. The first
        // lamp stands at 45 / 900 = 0.05 and the last at (45 + 810) / 900 = 0.95, right over the
        // knob's centre at both ends. Both bounds of the loop count, so there is one lamp more
        // than kLastPosition, and a lamp's index in the list equals the slider value it belongs
        // to.
        const float x = (knob / 2 + travel * static_cast<float>(i) / PudlockSystem::kLastPosition) / sliderSize.x;
        system->lockIndicators.push_back(
            Picture(s, "Indicator" + std::to_string(i), row, {x, 1}, {0, PudlockSystem::kLoweredY}, {34, 24}, Color::White()));
    }
    // Listeners are bound by method name, so renaming either method in PudlockSystem means
    // changing the string here as well; the compiler does not connect the two.
    slider->onValueChanged.Bind(system, "IndicationPickLock");
    slider->onValueChanged.Bind(system, "SoundSlider");

    SceneObject* turnObj = parts::UIButton(s, panel, "ButtonTurn", {1, 0}, {-260, 260}, true, {300, 300});
    turnObj->GetComponent<Image>()->sprite = "ButtonRound";
    FlowUI::Label(s, turnObj, "Label", {0.5f, 0.5f}, {}, {300, 300}, 48, p.languageData, T::LockPickTurn)->color = kDark;
    // The loop has a source of its own, apart from the player's, so it can be started and stopped
    // without cutting off the one-shot sounds. It begins disabled and stays silent until it is
    // enabled.
    auto* loopObj = s.CreateObject("TurnLoop", turnObj);
    auto* loop = loopObj->AddComponent<AudioSource>();
    loop->clip = sounds.turnLoop;
    loop->loop = true;
    loop->SetEnabled(false);
    auto* lock = turnObj->AddComponent<LockButton>();
    p.lockButton = lock;
    lock->locker = &cylinder->object();
    lock->pudlockRay = p.pudlockRay;
    lock->pudlockSystem = system;
    lock->audioSource = p.playerAudio;
    lock->soundStart = sounds.turnStart;
    lock->playerSource = p.playerAudio;
    lock->destroySound = sounds.pickBreak;
    lock->soundLoop = loop;
    // The button and the system point at each other. The system exists first, so this half of the
    // link has to wait until the button has been made.
    system->lockButton = lock;

    SceneObject* leaveObj = PanelButton(s, "ButtonPudlockLeave", panel, {0, 1}, {220, -80}, {320, 100}, p.languageData, T::PanelLeave);
    auto* leave = leaveObj->AddComponent<ButtonPudlockExit>();
    p.leave = leave;
    // The button that opens the panel is the shared one in the play interface, made by
    // BuildLockPanels before this call. It gets the same component as the leave button.
    auto* enter = p.buttonPudlock->AddComponent<ButtonPudlockExit>();
    p.enter = enter;
    // Both ends are wired alike and differ in `exit` alone. A field added for one of them belongs
    // in this loop, so that entering and leaving keep acting on the same canvases, slider and
    // system.
    for (ButtonPudlockExit* b : {enter, leave}) {
        b->exit = b == leave;
        b->mainCanvas = p.mainCanvas;
        b->panelCanvas = panel;
        b->audioSource = p.playerAudio;
        b->slider = slider;
        b->sound = sounds.slider;
        b->playerItemCamera = p.playerItemCamera;
        b->pudlockSystem = system;
        b->perehodEffect = p.perehodEffect;
        b->touchpad = p.touchpad;
    }
}

// Shown once, the first time the player is down to one pick after having had two; its button
// resumes game time and brings the play interface back.
void BuildLockPicksHelp(Scene& s, LockPanels& p, Inventor* inventor) {
    SceneObject* panel = Panel(s, "LockPicksHelpPanel", {0, 0, 0, 0.75f});
    // One step above the other panels, at 11 over 10, so the help can appear over an open picking
    // panel. It still lies below the transition's cover at 50.
    panel->GetComponent<Canvas>()->sortingOrder = kPanelSorting + 1;
    FlowUI::Label(s, panel, "Title", {0.5f, 0.5f}, {0, 180}, {900, 90}, 56, p.languageData, T::LockPicksHelpTitle);
    FlowUI::Label(s, panel, "Text", {0.5f, 0.5f}, {0, 40}, {1100, 180}, 36, p.languageData, T::LockPicksHelpText);
    p.helpPanel = panel;
    p.helpClose = PanelButton(s, "ButtonCloseLockPicksHelp", panel, {0.5f, 0.5f}, {0, -140}, {320, 100}, p.languageData,
                              T::TicketHelpClose);
    auto& close = p.helpClose->GetComponent<Button>()->onClick;
    close.Bind(p.configTime, "ActiveTime");
    // The two objects are held as references that are tested on each press, not as bare pointers,
    // because the listener lives as long as the button and may outlast either of them.
    close.AddListener([panel = Ref<SceneObject>(panel), main = Ref<SceneObject>(p.mainCanvas)] {
        if (panel) panel->SetActive(false);
        if (main) main->SetActive(true);
    });
    // The component sits on the player and not on the panel it shows, as that panel is hidden from
    // the start and could not watch the picks from there.
    auto* help = p.player->AddComponent<LockPicksHelp>();
    help->helpBar = panel;
    help->disableCanvas = {Ref<SceneObject>(p.mainCanvas)};
    help->inventor = inventor;
    help->configTime = p.configTime;
    // Gone at once when the help was already shown on this device.
    p.lockPicksHelp = help->destroyRequested() ? nullptr : help;
}

}  // namespace

// Copies the player's handles into one record, then builds in order of dependence: the transition
// and the action buttons, the ray, the picking panel that needs all of these, the help, and last
// the drawer button. Meant to run once per scene, since it adds components to the player and
// buttons to the play interface without looking for earlier ones. A player without a camera is
// accepted and leaves `playerItemCamera` null.
LockPanels BuildLockPanels(Scene& s, PlayerHandles& player, ConfigTimeGame* configTime) {
    const LockSounds sounds = Sounds(s.engine());
    LockPanels p;
    p.mainCanvas = player.canvas;
    p.playerItemCamera = player.camera ? player.camera->GetComponent<Camera>() : nullptr;
    p.touchpad = player.touchpad;
    p.playerAudio = player.playerAudio;
    p.player = player.player;
    p.controller = player.controller;
    p.playerInteract = player.playerInteract;
    p.languageData = player.languageData;
    // The clock of game time comes from the caller if given, else from the scene, else it is added
    // to the player. If the scene holds several, the last one found is taken. After this
    // `configTime` is never null, which the help panel's button depends on.
    if (!configTime)
        for (ConfigTimeGame* t : s.engine().FindObjectsOfType<ConfigTimeGame>()) configTime = t;
    if (!configTime) configTime = player.player->AddComponent<ConfigTimeGame>();
    p.configTime = configTime;
    p.perehodEffect = BuildPerehodEffect(s);

    // The buttons come before the panel because BuildPicklockPanel puts a component on the first
    // of them. The clock button is left without an opener here; BuildWallClock adds one when there
    // is a panel to open.
    p.buttonPudlock = parts::ActionButton(s, player.canvas, "ButtonPudlock");
    p.buttonClock = parts::ActionButton(s, player.canvas, "ButtonClock");
    p.buttonPolka = parts::ActionButton(s, player.canvas, "ButtonPolka");

    // The ray and the picking panel need each other. The ray is made first because the turn button
    // takes it from `p`, and it receives the panel's system once that exists.
    auto* ray = player.player->AddComponent<PudlockRay>();
    p.pudlockRay = ray;
    ray->buttonPudlock = p.buttonPudlock;
    ray->inventor = player.inventor;
    ray->buttonClock = p.buttonClock;
    ray->playerInteract = player.playerInteract;
    BuildPicklockPanel(s, p, sounds);
    ray->pudlockSystem = p.pudlockSystem;
    BuildLockPicksHelp(s, p, player.inventor);

    auto* drawerButton = p.buttonPolka->AddComponent<ButtonPolka>();
    auto* looter = player.player->AddComponent<LooterTable>();
    p.looterTable = looter;
    looter->buttonUI = p.buttonPolka;
    looter->buttonPolka = drawerButton;
    looter->playerInteract = player.playerInteract;
    return p;
}

// Expects a door that is already built and changes it: the door is marked as not open and its leaf
// loses its tag. The padlock hangs under the door's hinge, near the leaf's free edge, so it keeps
// its place on the leaf whichever way that is turned.
Pudlock* BuildPadlock(Scene& s, const LockPanels& p, DoorHandles& door) {
    const LockSounds sounds = Sounds(s.engine());
    door.door->isOpened = false;
    // Until the padlock comes off the leaf is nothing the aim or the door button deal with.
    door.leaf->SetTag("Untagged");
    SceneObject* o = Child(s, "Pudlock", door.hinge, {kDoorWidth - 0.15f, 1.25f, 0});
    o->SetTag("Pudlock");
    // Through the leaf, so it takes the aim from both faces.
    o->AddComponent<BoxCollider>()->size = {0.3f, 0.36f, kLeafThickness + 0.24f};
    // Drawn parts without colliders, so the aim meets the one tagged box above and not an untagged
    // piece. They reach 7, 5 and 2 cm beyond each face of the leaf, body, shackle and hasp in that
    // order, and so never share a surface that would flicker. The tagged box reaches 12 cm and
    // encloses them all.
    Box(s, "Body", o, {0, -0.05f, 0}, {0.2f, 0.18f, kLeafThickness + 0.14f}, kBrass);
    Box(s, "Shackle", o, {0, 0.08f, 0}, {0.13f, 0.12f, kLeafThickness + 0.1f}, {0.7f, 0.7f, 0.72f, 1});
    Box(s, "Hasp", o, {0.12f, 0.08f, 0}, {0.3f, 0.05f, kLeafThickness + 0.04f}, kDark);

    auto* lock = o->AddComponent<Pudlock>();
    lock->door = door.door;
    lock->audioSource = door.audio;
    lock->soundOpen = sounds.padlockOpen;
    lock->canvasPicklock = p.picklockCanvas;
    lock->canvasMain = p.mainCanvas;
    lock->playerItemCamera = p.playerItemCamera;
    lock->perehodEffect = p.perehodEffect;
    return lock;
}

// Makes a sheet of paper with empty writing. The callers pass its WorldText on to the component
// that chooses the code or the time, which is how the text gets there. Position and yaw are given
// in the world even when there is a parent.
SceneObject* BuildNote(Scene& s, const std::string& name, Vector3 position, float yaw, int labelText, SceneObject* parent) {
    SceneObject* o = s.CreateObject(name, parent);
    o->transform().SetPosition(position);
    o->transform().SetRotation(Quaternion::Euler(0, yaw, 0));
    o->SetTag("Paper");
    // A little larger than the sheet and three times as thick, which makes so thin a thing easier
    // to aim at.
    o->AddComponent<BoxCollider>()->size = {0.32f, 0.42f, 0.03f};
    o->AddComponent<NameObject>()->name = labelText;
    Box(s, "Sheet", o, {}, {0.3f, 0.4f, 0.01f}, kPaper);
    // Written on the face towards -z, large enough to read from a step away.
    SceneObject* writing = Child(s, "Writing", o, {0, 0, -0.012f});
    auto* text = writing->AddComponent<WorldText>();
    text->size = 0.3f;  // letters about 7 cm high
    text->color = kInk;
    return o;
}

// Builds an ordinary door of the password kind and adds a wall panel, a keypad canvas of its own
// and the notes that show the code. `setup` is taken by value, so forcing its kind does not reach
// the caller. The door's name goes into the names of the canvas and the notes, and should differ
// between code doors in a scene. An empty list of notes is accepted and leaves the code written
// nowhere.
CodeDoorHandles BuildCodeDoor(Scene& s, const LockPanels& p, DoorSetup setup, const DoorLinks& links,
                              const std::vector<std::pair<Vector3, float>>& notes, SceneObject* parent) {
    const LockSounds sounds = Sounds(s.engine());
    setup.kind = DoorKind::Password;
    CodeDoorHandles h;
    h.door = BuildDoor(s, setup, links, parent);
    // Inactive until the end of the function, so that whatever the parts below do on becoming
    // active happens with their fields filled and the notes listed.
    h.door.root->SetActive(false);

    // The code panel on the wall beside the doorway, on the face the player comes from.
    h.panel = Box(s, "CodePanel", h.door.root, {kDoorWidth / 2 + 0.45f, 1.35f, -0.12f}, {0.25f, 0.32f, 0.06f}, kDark, true);
    h.panel->SetTag("PasswordPanel");
    // Measured in fractions of the panel, which is scaled to 0.25 x 0.32 x 0.06: the screen is 0.2
    // m wide and about 7 cm high. Its back touches the panel's face at -0.5 and its front lies at
    // -0.6, so it stands out by 6 mm towards the player.
    Box(s, "Screen", h.panel, {0, 0.3f, -0.55f}, {0.8f, 0.22f, 0.1f}, {0.2f, 0.45f, 0.3f, 1});

    h.keypad = Panel(s, "CanvasPassword" + setup.name);
    FlowUI::Label(s, h.keypad, "Title", {0.5f, 1}, {0, -70}, {1200, 80}, 52, p.languageData, T::CodePanelTitle);
    Picture(s, "DisplayBack", h.keypad, {0.5f, 1}, {0, -190}, {620, 130}, {0.12f, 0.2f, 0.14f, 1});
    h.display = FlowUI::Label(s, h.keypad, "Display", {0.5f, 1}, {0, -190}, {600, 120}, 90, p.languageData, -1);
    h.display->color = {0.5f, 1, 0.6f, 1};
    // A code door has its own open button, unlike padlocks, clocks and drawers, which share one
    // per kind. It can therefore keep pointing at this door's keypad for good.
    h.openButton = parts::ActionButton(s, p.mainCanvas, "ButtonPasswordPanel");
    PanelOpener(h.openButton, p, h.keypad, false);
    PanelOpener(PanelButton(s, "ButtonCodeLeave", h.keypad, {0, 1}, {220, -80}, {320, 100}, p.languageData, T::PanelLeave), p,
                h.keypad, true);

    auto* panel = h.panel->AddComponent<PasswordPanel>();
    h.passwordPanel = panel;
    panel->uiText = h.display;
    panel->playerInteract = p.playerInteract;
    panel->buttonUI = h.openButton;

    struct Key {
        char symbol;
        const char* name;
    };
    // The order is the layout: the loop below takes the column from the index modulo 3 and the row
    // from the index divided by 3, giving rows 123, 456, 789 and *0#.
    const Key keys[12] = {{'1', "Key1"}, {'2', "Key2"}, {'3', "Key3"}, {'4', "Key4"}, {'5', "Key5"},    {'6', "Key6"},
                          {'7', "Key7"}, {'8', "Key8"}, {'9', "Key9"}, {'*', "KeyStar"}, {'0', "Key0"}, {'#', "KeyHash"}};
    // Gives a key the display, the panel, the door and the sounds. All keys write to the same
    // display; the symbol and the confirm flag are what tells them apart.
    auto wire = [&](SceneObject* keyObj, char symbol, bool confirm) {
        auto* b = keyObj->AddComponent<ButtonPassword>();
        b->tex = h.display;
        b->symbol = symbol;
        b->openButton = confirm;
        b->passwordPanel = panel;
        b->buttonUI = h.openButton;
        b->door = h.door.door;
        b->canvasPanel = h.keypad;
        b->canvasMain = p.mainCanvas;
        b->audioSource = p.playerAudio;
        b->doorAudioSource = h.door.audio;
        b->buttonSound = sounds.key;
        b->errorSound = sounds.error;
        b->activeSound = sounds.accepted;
        b->doorIndicators = {LampMaterial(true, false), LampMaterial(false, true)};
        b->playerItemCamera = p.playerItemCamera;
    };
    for (int i = 0; i < 12; ++i) {
        // The middle column is at 0 and rows go down from 160. For '0', index 10, the column is 1
        // and the row 3, so it lands at (0, -290). Keys of 170 x 130 at steps of 190 and 150 leave
        // gaps of 20 both ways. The division of `i` by 3 has to stay in integers, or the keys
        // would drift downwards within a row.
        const float x = 190.0f * static_cast<float>(i % 3 - 1), y = 160.0f - 150.0f * static_cast<float>(i / 3);
        SceneObject* keyObj = PanelButton(s, keys[i].name, h.keypad, {0.5f, 0.5f}, {x, y}, {170, 130}, p.languageData, -1,
                                          std::string(1, keys[i].symbol));
        wire(keyObj, keys[i].symbol, false);
    }
    // The confirm key has no symbol to type, hence the null character, and is marked by the flag
    // instead. At -430 it keeps the same gap of 20 below the last row.
    wire(PanelButton(s, "KeyConfirm", h.keypad, {0.5f, 0.5f}, {0, -430}, {550, 110}, p.languageData, T::CodeConfirm), '\0',
         true);

    // Sits under the door's inactive root and gets its panel and its list of texts before that
    // root is switched on again.
    auto* random = h.panel->AddComponent<RandomPassword>();
    h.randomPassword = random;
    random->passwordPanel = panel;
    for (size_t i = 0; i < notes.size(); ++i) {
        // Notes belong to `parent` and not to the door, so they can lie anywhere in the level and
        // do not vanish while the door's root is off.
        SceneObject* note = BuildNote(s, setup.name + "Note" + std::to_string(i), notes[i].first, notes[i].second,
                                      T::NoteDoorCode, parent);
        h.notes.push_back(note);
        random->textMeshes.push_back(note->GetComponentInChildren<WorldText>());
    }
    h.door.root->SetActive(true);
    return h;
}

// Builds the clock with its front towards +z, a panel with sliders for the hands, and the notes
// that show the time. As with the code door, the root stays inactive until all is wired. `name`
// goes into the names of the panel and the notes.
WallClockHandles BuildWallClock(Scene& s, const LockPanels& p, const std::string& name, Vector3 position, float yaw,
                                const std::vector<std::pair<Vector3, float>>& notes, SceneObject* parent) {
    const LockSounds sounds = Sounds(s.engine());
    WallClockHandles h;
    h.root = s.CreateObject(name, parent);
    h.root->SetActive(false);
    h.root->transform().SetPosition(position);
    h.root->transform().SetRotation(Quaternion::Euler(0, yaw, 0));

    // The case hangs on a wall at -z; only its back plate is solid, so what the clock hides can be
    // taken once the face is open.
    Box(s, "Back", h.root, {0, 0, -0.05f}, {0.62f, 0.62f, 0.02f}, kWoodDark, true);
    // One pass draws a side and a horizontal rim, so two passes close the frame. The parts are not
    // solid and leave the inside within reach.
    for (float side : {-1.0f, 1.0f}) {
        Box(s, "Side", h.root, {0.3f * side, 0, 0.01f}, {0.02f, 0.62f, 0.12f}, kWoodDark);
        Box(s, "Rim", h.root, {0, 0.3f * side, 0.01f}, {0.62f, 0.02f, 0.12f}, kWoodDark);
    }
    h.compartment = Child(s, "Compartment", h.root, {0, -0.1f, 0});
    // The hinge stands at the face's edge and the face is centred 0.29 from it, back in the middle
    // of the case. Marks and hands are children of the hinge too, with the same 0.29 as their
    // centre, and so swing out with the face.
    SceneObject* hinge = Child(s, "FaceHinge", h.root, {-0.29f, 0, 0.07f});
    Box(s, "Face", hinge, {0.29f, 0, 0}, {0.56f, 0.56f, 0.015f}, {0.95f, 0.94f, 0.88f, 1});
    for (int i = 0; i < 12; ++i) {
        // Seen from +z the clock's x runs to the viewer's left.
        const float a = kDeg2Rad * (90.0f - 30.0f * static_cast<float>(i));
        // The cosine is subtracted to make up for the mirrored x. Mark 0 has an angle of 90
        // degrees and sits on top at (0.29, 0.23); mark 3 has 0 degrees and sits at 0.06, which
        // the viewer sees on the right.
        Box(s, "Mark", hinge, {0.29f - 0.23f * std::cos(a), 0.23f * std::sin(a), 0.01f}, {0.03f, 0.03f, 0.005f}, kDark);
    }
    // At no rotation the hour hand points at three and the minute hand at a quarter of its table
    // before it, which is how the hand angles are measured.
    h.hourArrow = Child(s, "HourArrow", hinge, {0.29f, 0, 0.015f});
    // The blade is 0.16 long and centred 0.08 from its parent, so one end lies on the parent's
    // origin. Turning the parent then swings the hand about the middle of the dial.
    Box(s, "Blade", h.hourArrow, {-0.08f, 0, 0}, {0.16f, 0.03f, 0.006f}, kDark);
    h.minuteArrow = Child(s, "MinuteArrow", hinge, {0.29f, 0, 0.02f});
    // The blade lies at 130 degrees, whose cosine and sine are -0.643 and 0.766. Its centre is
    // moved along that direction by half its length, 0.12, which puts the inner end on the pivot.
    // A new length or angle has to be changed in both the offset and the rotation. The parent is 5
    // mm further out than the hour hand's, so the two pass each other freely.
    SceneObject* blade = Box(s, "Blade", h.minuteArrow, {-0.12f * 0.643f, 0.12f * 0.766f, 0}, {0.24f, 0.018f, 0.006f}, kDark);
    blade->transform().SetLocalRotation(Quaternion::Euler(0, 0, 130));

    // Stopped at twelve, where the panel's sliders start.
    h.hourArrow->transform().SetLocalRotation(Quaternion::Euler(0, 0, *ClockSystem::WorldHourAngle(12)));
    // The result of both angle lookups is used without a test, so the starting hour must be one
    // that both tables contain.
    h.minuteArrow->transform().SetLocalRotation(Quaternion::Euler(0, 0, *ClockSystem::WorldMinuteAngle(12)));

    h.animator = h.root->AddComponent<Animator>();
    // Turning by -110 degrees about the left edge brings the face out towards +z, away from the
    // wall and past a right angle, which clears the compartment. The animator is on the root
    // because the clip's path starts there.
    h.animator->controller = ToggleController(s.engine(), kWallClockController, "isOpened", "FaceHinge",
                                              CurveProperty::LocalEulerAngles, {0, 0, 0}, {0, -110, 0}, 1.0f);
    // A box in front of the case that takes the aim for the whole clock. It spans 0.03 to 0.09 in
    // z, so it encloses the closed face at 0.07 and lies before the compartment at 0. ClockSystem
    // receives it together with the animator.
    h.trigger = Child(s, "WatchClock", h.root, {0, 0, 0.06f});
    h.trigger->SetTag("WatchClock");
    h.trigger->AddComponent<BoxCollider>()->size = {0.62f, 0.62f, 0.06f};

    // The panel: a dial with the two hands, a slider for each, and the way back.
    h.clockPanel = Panel(s, "CanvasClock" + name);
    FlowUI::Label(s, h.clockPanel, "Title", {0.5f, 1}, {0, -70}, {1200, 80}, 52, p.languageData, T::ClockPanelTitle);
    Image* dial = Picture(s, "Dial", h.clockPanel, {0.5f, 0.5f}, {0, 140}, {440, 440}, {0.95f, 0.94f, 0.88f, 1});
    for (int i = 1; i <= 12; ++i) {
        const float a = kDeg2Rad * (90.0f - 30.0f * static_cast<float>(i));
        // On the screen x runs to the right, so here the cosine is added, unlike the marks on the
        // world clock. Hour 3 lands at (180, 0) and hour 12, at -270 degrees, at (0, 180) on top.
        Text* n = FlowUI::Label(s, &dial->object(), "Hour" + std::to_string(i), {0.5f, 0.5f}, {180 * std::cos(a), 180 * std::sin(a)},
                          {70, 50}, 34, p.languageData, -1);
        n->text = std::to_string(i);
        n->color = kDark;
    }
    Image* hourUI = Picture(s, "HourArrowUI", &dial->object(), {0.5f, 0.5f}, {}, {16, 110}, kDark, {0.5f, 0});
    Image* minuteUI = Picture(s, "MinuteArrowUI", &dial->object(), {0.5f, 0.5f}, {}, {10, 170}, {0.45f, 0.1f, 0.1f, 1}, {0.5f, 0});
    // Makes a labelled slider with whole stops from 1 to 12, set to 12. The minute slider has the
    // same twelve stops, one per mark of the dial and not one per minute. The starting value has
    // to agree with the hour the world hands were set to above.
    auto slider = [&](const char* n, float y, int label) {
        FlowUI::Label(s, h.clockPanel, std::string(n) + "Label", {0.5f, 0.5f}, {-620, y}, {280, 80}, 38, p.languageData, label);
        SceneObject* o = s.CreateObject(n, h.clockPanel);
        Place(o, {0.5f, 0.5f}, {80, y}, {900, 90});
        o->AddComponent<Image>()->sprite = "Slider";
        auto* sl = o->AddComponent<Slider>();
        sl->SetWholeNumbers(true);
        sl->SetMinValue(1);
        sl->SetMaxValue(12);
        sl->SetValueWithoutNotify(12);
        return sl;
    };
    Slider* hours = slider("SliderHour", -200, T::ClockHours);
    Slider* minutes = slider("SliderMinute", -330, T::ClockMinutes);
    PanelOpener(PanelButton(s, "ButtonClockLeave", h.clockPanel, {0, 1}, {220, -80}, {320, 100}, p.languageData, T::PanelLeave), p,
                h.clockPanel, true);
    // The clock button is shared by the scene and must carry a single opener. The first clock adds
    // it; a later one finds it there and only points it at its own panel.
    if (auto* opener = p.buttonClock->GetComponent<ButtonPanel>()) opener->panelCanvas = h.clockPanel;
    else PanelOpener(p.buttonClock, p, h.clockPanel, false);

    // Ties the two sliders to both pairs of hands, those on the panel and those on the wall. It
    // lives on the panel, while the animator and the trigger it is given belong to the clock in
    // the world.
    auto* clock = h.clockPanel->AddComponent<ClockSystem>();
    h.clockSystem = clock;
    clock->hourArrow = h.hourArrow;
    clock->minuteArrow = h.minuteArrow;
    clock->minuteArrowUI = &minuteUI->object();
    clock->hourArrowUI = &hourUI->object();
    clock->sliderHour = hours;
    clock->sliderMinute = minutes;
    clock->animator = h.animator;
    clock->audioSource = p.playerAudio;
    clock->soundRotate = sounds.clockTick;
    clock->soundUnlock = sounds.clockOpen;
    clock->mainCanvas = p.mainCanvas;
    clock->trigger = h.trigger;
    clock->playerItemCamera = p.playerItemCamera;
    clock->perehodEffect = p.perehodEffect;
    hours->onValueChanged.Bind(clock, "SoundSlider");
    minutes->onValueChanged.Bind(clock, "SoundSlider");

    // On the root and not on the panel, so it becomes active with the clock itself and does not
    // wait for the panel to be opened.
    auto* random = h.root->AddComponent<RandomTimeClock>();
    h.randomTime = random;
    random->clockSystem = clock;
    for (size_t i = 0; i < notes.size(); ++i) {
        SceneObject* note =
            BuildNote(s, name + "Note" + std::to_string(i), notes[i].first, notes[i].second, T::NoteClockTime, parent);
        h.notes.push_back(note);
        random->texts.push_back(note->GetComponentInChildren<WorldText>());
    }
    h.root->SetActive(true);
    return h;
}

// Builds a low chest with one drawer or a tall cupboard with a door, and points inside for items.
// The origin is on the floor at the middle, the front faces -z. Both kinds share the carcass and
// the Polka component, and differ in what moves: `h.body` is the drawer or the door's hinge.
PolkaHandles BuildPolka(Scene& s, const LockPanels& p, const PolkaSetup& setup, SceneObject* parent) {
    const LockSounds sounds = Sounds(s.engine());
    PolkaHandles h;
    h.root = s.CreateObject(setup.name, parent);
    h.root->SetActive(false);
    h.root->transform().SetPosition(setup.position);
    h.root->transform().SetRotation(Quaternion::Euler(0, setup.yaw, 0));
    const float w = 0.8f, d = 0.5f, t = 0.03f;
    const float height = setup.kind == PolkaKind::Drawer ? 0.8f : 1.6f;
    // Parts of the fixed carcass, marked static for navigation. The drawer and the door do not go
    // through here because they move. The collider is there to be marked because the box is asked
    // to be solid.
    auto panel = [&](const char* n, Vector3 c, Vector3 size) {
        Box(s, n, h.root, c, size, kWoodLight, true)->GetComponent<BoxCollider>()->navigationStatic = true;
    };
    panel("Top", {0, height - t / 2, 0}, {w, t, d});
    panel("Left", {-w / 2 + t / 2, height / 2, 0}, {t, height, d});
    panel("Right", {w / 2 - t / 2, height / 2, 0}, {t, height, d});
    panel("Back", {0, height / 2, d / 2 - t / 2}, {w, height, t});
    panel("Bottom", {0, 0.05f, 0}, {w, 0.1f, d});

    SceneObject* spotsParent = nullptr;
    if (setup.kind == PolkaKind::Drawer) {
        // One drawer under the top; it slides out towards -z with what lies in it.
        const Vector3 shut{0, height - 0.2f, 0};
        // The name is also the path in the clip, and the clip holds absolute positions: shut at
        // 0.6 high and open by kDrawerTravel further out. All drawers share the first one's
        // controller, which fits because the height is fixed per kind. A height that varied
        // between drawers would need a controller name for each.
        h.body = Child(s, "Drawer", h.root, shut);
        h.animator = h.root->AddComponent<Animator>();
        h.animator->controller = ToggleController(s.engine(), kPolkaController, "Open", "Drawer", CurveProperty::LocalPosition,
                                                  shut, {shut.x, shut.y, shut.z - kDrawerTravel}, kDrawerTime);
        // Between the sides there is 0.74 of room and the front is 0.73 wide, which leaves 5 mm on
        // either side for it to slide.
        SceneObject* front = Box(s, "Front", h.body, {0, 0, -d / 2 + t / 2}, {w - 2 * t - 0.01f, 0.26f, t}, kWoodDark, true);
        front->SetTag("Polka");
        Box(s, "Knob", h.body, {0, 0, -d / 2 - 0.02f}, {0.1f, 0.04f, 0.04f}, kBrass);
        // Tagged too: an item dropped into the open drawer is carried by it from then on, and the
        // drawer button is offered while looking into it.
        Box(s, "Tray", h.body, {0, -0.12f, 0.01f}, {w - 2 * t - 0.02f, 0.02f, d - 2 * t}, kWoodLight, true)->SetTag("Polka");
        // A fixed board under the drawer that closes the space below it when the drawer is out.
        // Its upper face is at 0.47, just where the underside of the tray runs.
        Box(s, "Shelf", h.root, {0, height - 0.34f, 0}, {w - 2 * t, 0.02f, d - t}, kWoodLight, true);
        spotsParent = h.body;
    } else {
        // A cupboard: a shelf board inside and a door on a hinge at its left edge.
        Box(s, "ShelfBoard", h.root, {0, height / 2, 0.01f}, {w - 2 * t, 0.03f, d - 2 * t}, kWoodLight, true);
        // The hinge is half a board's thickness in front of the carcass, so the shut door lies
        // against the front edges and not between the sides. A positive turn takes it outwards, to
        // -z.
        h.body = Child(s, "DoorHinge", h.root, {-w / 2, 0, -d / 2 - t / 2});
        h.animator = h.root->AddComponent<Animator>();
        // A name of its own is needed here, as a cupboard moves another child and turns it instead
        // of shifting it. Under the drawer's name it would get whichever of the two was built
        // first.
        h.animator->controller = ToggleController(s.engine(), "PolkaSwing", "Open", "DoorHinge", CurveProperty::LocalEulerAngles,
                                                  {0, 0, 0}, {0, kShelfDoorSwing, 0}, kDrawerTime);
        SceneObject* leaf = Box(s, "Leaf", h.body, {w / 2, height / 2 + 0.05f, 0}, {w - 0.01f, height - 0.1f, t}, kWoodDark, true);
        leaf->SetTag("Polka");
        // The items stand on the fixed shelf, so they stay where they are when the door swings. In
        // a drawer the points belong to the moving body and travel with it.
        spotsParent = Child(s, "Shelf", h.root, {0, height / 2 + 0.03f, 0});
    }
    // Put on the moving body, the parent of the tagged pieces, while the animator it drives is on
    // the root.
    auto* polka = h.body->AddComponent<Polka>();
    h.polka = polka;
    polka->animator = h.animator;
    polka->playerPos = p.player;
    polka->soundOpen = sounds.drawerOpen;
    polka->soundClose = sounds.drawerClose;
    auto* source = h.body->AddComponent<AudioSource>();
    // Otherwise switching the root on at the end could start the source. Full spatial blend makes
    // the sound come from the furniture itself.
    source->playOnAwake = false;
    source->spatialBlend = 1;
    polka->audioSource = source;

    // Item centres a little above the tray or the board; a pick-up settles from there.
    const float lift = setup.kind == PolkaKind::Drawer ? -0.04f : 0.06f;
    for (int i = 0; i < setup.spots; ++i) {
        // Spreads the points evenly from -0.22 to 0.22: three spots give -0.22, 0 and 0.22. A
        // single spot goes to the middle, which also avoids dividing by zero, and with no spots
        // the loop does not run.
        const float x = setup.spots == 1 ? 0 : -0.22f + 0.44f * static_cast<float>(i) / static_cast<float>(setup.spots - 1);
        SceneObject* spot = Child(s, "PointInPolka" + std::to_string(i), spotsParent, {x, lift, 0});
        spot->SetTag("PointInPolka");
        h.spots.push_back(spot);
    }
    h.root->SetActive(true);
    return h;
}

}  // namespace game
