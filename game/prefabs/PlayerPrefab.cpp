/*
 * Assembles the complete player in a scene and returns pointers to its parts. BuildPlayer creates
 * a hidden player object and a separate hidden canvas, adds the body, camera, audio and touch
 * controls, and records them in one PlayerHandles as it goes. That struct is then passed to the
 * builders of the hands, door buttons, pause menu and shop, so whatever they read from it must be
 * set before they are called. Both roots are shown only at the very end. The small helpers above
 * it make the points, sounds, rectangles and camera-bob clips it uses.
 */
#include "game/prefabs/PlayerPrefab.h"

#include <string>

#include "game/player/ButtonCrouch.h"
#include "game/player/HandPhysics.h"
#include "game/player/MobileFirstPersonController.h"
#include "game/player/PosMarker.h"
#include "game/prefabs/DoorPrefabs.h"
#include "game/framework/Layers.h"
#include "game/prefabs/PauseMenuPrefab.h"
#include "game/prefabs/ShopPrefab.h"
#include "game/prefabs/PrefabParts.h"

namespace game {

namespace {

SceneObject* Point(Scene& s, const std::string& name, SceneObject* parent, Vector3 local) {
    SceneObject* o = s.CreateObject(name, parent);
    o->transform().SetLocalPosition(local);
    return o;
}

// Generated stand-ins until recorded sounds ship: short noise bursts per floor kind, each kind
// with its own colour and three variants.
SoundSet FloorSteps(AudioSystem& audio, const std::string& kind, uint32_t seed, float amplitude) {
    // The three variants last 0.12, 0.14 and 0.16 s and use consecutive seeds, so steps on one
    // floor differ slightly. Callers space their seeds by 10 (11, 21, 31, 41), which keeps the
    // kinds from sharing a seed.
    SoundSet set;
    for (int i = 0; i < 3; ++i) {
        auto clip = AudioClip::Noise("Footstep" + kind + std::to_string(i), 0.12f + 0.02f * static_cast<float>(i),
                                     seed + static_cast<uint32_t>(i), amplitude);
        audio.AddClip(clip);
        set.push_back(clip);
    }
    return set;
}

// Registers the clip and hands it back, so a sound can be created and assigned in one expression.
std::shared_ptr<AudioClip> Named(AudioSystem& audio, std::shared_ptr<AudioClip> clip) {
    audio.AddClip(clip);
    return clip;
}

std::shared_ptr<AnimationClip> BobClip(const std::string& name, float period, float dip, float sway) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->loop = true;
    AnimationCurve curve;
    curve.property = CurveProperty::LocalPosition;
    // The keys are absolute positions, so the camera height has to be part of each one. Without it
    // the camera would sink to the capsule's centre.
    const float h = PlayerPoints::CameraHeight;
    const float q = period / 4;
    curve.keys = {{0, {0, h, 0}}, {q, {sway, h - dip, 0}}, {2 * q, {0, h, 0}}, {3 * q, {-sway, h - dip, 0}}, {period, {0, h, 0}}};
    clip->curves.push_back(curve);
    clip->length = period;
    clip->Finish();
    return clip;
}

// With equal anchors the size is the rectangle's own size. With anchors apart it is added to the
// stretched area, so zero fills that area exactly.
RectTransform* Rect(SceneObject* o, Vector2 anchorMin, Vector2 anchorMax, Vector2 position, Vector2 size) {
    auto* r = o->AddComponent<RectTransform>();
    r->anchorMin = anchorMin;
    r->anchorMax = anchorMax;
    r->anchoredPosition = position;
    r->sizeDelta = size;
    return r;
}


}  // namespace

std::shared_ptr<AnimatorController> MakeCameraBobController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = kCameraBobController;
    AnimatorParameter p;
    p.name = "CameraAnim";
    p.type = ParameterType::Int;
    c->parameters.push_back(p);
    // Idle uses the same clip shape with no dip and no sway, which holds the camera at its
    // standing height.
    c->states = {{"Idle", BobClip("CameraIdle", 2.0f, 0.0f, 0.0f), 1},
                 {"Walk", BobClip("CameraWalk", 0.8f, 0.04f, 0.01f), 1},
                 {"Run", BobClip("CameraRun", 0.5f, 0.07f, 0.025f), 1}};
    c->defaultState = "Idle";
    // The index in this list is the value of "CameraAnim" that selects the state, so its order is
    // part of the contract with whoever sets the parameter.
    const char* names[] = {"Idle", "Walk", "Run"};
    for (int i = 0; i < 3; ++i) {
        AnimatorTransition t;
        t.to = names[i];
        t.conditions.push_back({"CameraAnim", ConditionMode::Equals, static_cast<float>(i)});
        c->transitions.push_back(t);
    }
    // Called last, when the parameter, the states and the transitions that name them are all in
    // place.
    c->Prepare();
    return c;
}

PlayerHandles BuildPlayer(Scene& s, Vector3 position, float yaw) {
    Engine& engine = s.engine();
    AudioSystem& audio = AudioSystem::Of(engine);
    PlayerHandles h;

    // Built hidden and shown at the end, so nothing runs half-wired.
    SceneObject* player = s.CreateObject("Player");
    player->SetActive(false);
    player->SetTag("Player");
    player->SetLayer(Layers::Player);
    player->transform().SetPosition(position);
    player->transform().SetRotation(Quaternion::Euler(0, yaw, 0));
    h.player = player;

    h.capsule = player->AddComponent<CharacterController>();
    h.capsule->radius = PlayerPoints::CapsuleRadius;
    h.capsule->height = MobileFirstPersonController::kStandHeight;

    // The animator overwrites this object's local position, so the camera hangs below it as a
    // child. The camera's own transform then stays free for the controller.
    h.cameraBob = Point(s, "CameraBob", player, {0, PlayerPoints::CameraHeight, 0});
    h.cameraAnimator = h.cameraBob->AddComponent<Animator>();
    h.cameraAnimator->controller = MakeCameraBobController();

    h.camera = Point(s, "Main Camera", h.cameraBob, {});
    h.camera->SetTag("MainCamera");
    h.camera->AddComponent<Camera>();
    h.camera->AddComponent<AudioListener>();
    parts::TapeLook(h.camera);
    h.pointRay = Point(s, "PointRay", h.camera, {0, 0, 0.5f});

    // This rest position is repeated in the keys of MakeHandsController; change both together.
    SceneObject* hands = Point(s, "Hands", h.camera, {0, -0.35f, 0.45f});
    h.hands = hands->AddComponent<HandPhysics>();
    h.hands->cameraPos = h.camera;

    SceneObject* pos1 = Point(s, "pos1", player, {0, PlayerPoints::StandingPose, 0});
    SceneObject* pos2 = Point(s, "pos2", player, {0, PlayerPoints::CrouchedPose, 0});
    SceneObject* feet = Point(s, "groundChecker", player, {0, PlayerPoints::StandingFeet, 0});
    SceneObject* feet2 = Point(s, "groundChecker2", player, {0, PlayerPoints::CrouchedFeet, 0});
    SceneObject* roof = Point(s, "roofChecker", player, {0, PlayerPoints::Roof, 0});

    SceneObject* stepsObj = Point(s, "Footsteps", player, {0, PlayerPoints::StandingFeet, 0});
    h.footsteps = stepsObj->AddComponent<AudioSource>();
    h.footsteps->playOnAwake = false;
    SceneObject* voiceObj = Point(s, "PlayerAudio", player, {});
    h.playerAudio = voiceObj->AddComponent<AudioSource>();
    h.playerAudio->playOnAwake = false;

    // ---- the game interface
    SceneObject* canvas = s.CreateObject("GameInterface");
    // The canvas is a root object of its own, so hiding the player does not hide it and it needs
    // its own switch.
    canvas->SetActive(false);
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>()->Stretch();
    h.canvas = canvas;

    // The pad is first so that everything after it is drawn (and touched) on top.
    SceneObject* padObj = s.CreateObject("Touchpad", canvas);
    // Stretched from the middle to the right edge over the full height, so the pad takes the right
    // half of the screen.
    Rect(padObj, {0.5f, 0}, {1, 1}, {}, {});
    // Invisible, but still needed: the image is what gives the pad an area that can be touched.
    padObj->AddComponent<Image>()->color = Color::Clear();
    h.touchpad = padObj->AddComponent<Touchpad>();

    SceneObject* stickObj = s.CreateObject("Joystick", canvas);
    Rect(stickObj, {0, 0}, {0, 0}, {260, 260}, {320, 320});
    stickObj->AddComponent<Image>()->sprite = "JoystickBase";
    h.joystick = stickObj->AddComponent<Joystick>();
    SceneObject* knob = s.CreateObject("JoystickHandle", stickObj);
    Rect(knob, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {140, 140});
    auto* knobImage = knob->AddComponent<Image>();
    knobImage->sprite = "JoystickHandle";
    // The knob lies over the joystick's base, so it must let touches through for the base to
    // receive them.
    knobImage->raycastTarget = false;

    SceneObject* crossObj = s.CreateObject("Crosshair", canvas);
    Rect(crossObj, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {24, 24});
    h.crosshair = crossObj->AddComponent<Image>();
    h.crosshair->sprite = "CrosshairDefault";
    h.crosshair->raycastTarget = false;

    SceneObject* promptObj = s.CreateObject("Prompt", canvas);
    Rect(promptObj, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -80}, {800, 60});
    h.prompt = promptObj->AddComponent<Text>();
    h.prompt->alignment = TextAnchor::MiddleCenter;
    h.prompt->fontSize = 36;
    h.prompt->raycastTarget = false;

    h.crouchButton = s.CreateObject("ButtonCrouch", canvas);
    Rect(h.crouchButton, {1, 0}, {1, 0}, {-180, 420}, {160, 160});
    auto* crouchImage = h.crouchButton->AddComponent<Image>();
    crouchImage->sprite = "CrouchStand";
    h.crouchButton->AddComponent<Button>();
    h.buttonCrouch = h.crouchButton->AddComponent<ButtonCrouch>();
    h.buttonCrouch->audioSource = h.playerAudio;
    h.buttonCrouch->soundDown = Named(audio, AudioClip::Tone("CrouchDown", 0.2f, 180));
    h.buttonCrouch->soundUp = Named(audio, AudioClip::Tone("CrouchUp", 0.2f, 260));


    // ---- the controller and its companions
    auto* c = player->AddComponent<MobileFirstPersonController>();
    h.controller = c;
    c->control = h.capsule;
    c->playerBody = player;
    c->mainCamera = h.camera;
    c->touchPad = h.touchpad;
    c->joystick = h.joystick;
    c->animator = h.cameraAnimator;
    c->buttonCrouch = h.crouchButton;
    c->imageCrouch = crouchImage;
    // Standing first, then crouched. The first name matches the picture the button was given
    // above.
    c->spritesCrouch = {"CrouchStand", "CrouchDown"};
    c->groundChecker = feet;
    c->groundChecker2 = feet2;
    c->roofChecker = roof;
    c->groundMask = Layers::PlayerGround;
    c->roofMask = Layers::PlayerRoof;
    c->hiddenMask = Layers::PlayerHidden;
    c->minCamZoneY = -70;
    c->maxCamZoneY = 70;
    c->concreteSound = FloorSteps(audio, "Concrete", 11, 0.5f);
    c->woodSound = FloorSteps(audio, "Wood", 21, 0.4f);
    c->metalSound = FloorSteps(audio, "Metal", 31, 0.6f);
    c->waterSound = FloorSteps(audio, "Water", 41, 0.35f);
    c->fallenSound = Named(audio, AudioClip::Noise("PlayerLanding", 0.35f, 51, 0.8f));
    c->footstepsAudioSource = h.footsteps;
    // The button was created before the controller, so its link back is made here.
    h.buttonCrouch->controller = c;

    h.posMarker = player->AddComponent<PosMarker>();
    h.posMarker->pos1 = pos1;
    h.posMarker->pos2 = pos2;
    h.posMarker->controller = c;
    // The player starts upright, so the pose begins at the standing point.
    h.posMarker->playerPose = pos1;

    // The hands need the controller and pose marker made just above, and the shop needs the
    // handles returned by the pause menu, so these calls cannot be freely reordered.
    BuildPlayerHands(s, h);
    BuildDoorButtons(s, h);
    PauseMenuHandles pause = BuildPauseMenu(s, h);
    h.sceneVolume = pause.volume;
    BuildShop(s, h, pause);

    // The interface is shown before the player, so the canvas is already active when the player's
    // components start.
    canvas->SetActive(true);
    player->SetActive(true);
    return h;
}

}  // namespace game
