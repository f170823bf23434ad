/*
 * Builds the interface and the furniture for hiding in a bed or a locker. BuildHidingInterface has
 * to run first: it makes the cameras, the overlay and the buttons, hooks them into the player and
 * returns them as handles. BuildBed and BuildLocker then pass those handles to Place, which gives
 * each piece of furniture the hide button of its kind. All beds built from the same handles
 * therefore share one button and one camera, and so do all lockers. Animators here carry bare
 * parameters, with no clips to play.
 */
#include "game/prefabs/HidingPrefabs.h"

#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/physics/Colliders.h"
#include "engine/render/Render.h"
#include "engine/ui/UI.h"
#include "game/enemy/Enemy.h"
#include "game/interaction/BadButton.h"
#include "game/interaction/BadHide.h"
#include "game/interaction/BadInteract.h"
#include "game/prefabs/PrefabParts.h"
#include "game/interaction/ExitBadButton.h"
#include "game/interaction/PlayerInteract.h"
#include "game/prefabs/PlayerPrefab.h"

namespace game {

namespace {

// A controller that only holds parameters: the scenes' transitions are drawn by the effects'
// own looks, the logic reads and writes the parameters.
std::shared_ptr<AnimatorController> ParameterController(const std::string& name,
                                                        std::vector<std::pair<std::string, ParameterType>> params) {
    auto c = std::make_shared<AnimatorController>();
    c->name = name;
    for (auto& [n, type] : params) {
        AnimatorParameter p;
        p.name = n;
        p.type = type;
        c->parameters.push_back(p);
    }
    // A single state with no transitions is added, so setting a parameter moves the animator
    // nowhere; it only stores a value that other code can read.
    c->states = {{"Idle", nullptr, 1}};
    c->defaultState = "Idle";
    // Runs last, once the parameters and the default state are filled in.
    c->Prepare();
    return c;
}

// The name serves twice, as the object's name and as its sprite, so renaming a button also changes
// its picture. Both anchor corners are set to the same point, which makes sizeDelta the button's
// actual size, 150 by 150. The object is returned inactive, so components added by the caller are
// wired while it is hidden.
SceneObject* UIButton(Scene& s, SceneObject* canvas, const std::string& name, Vector2 anchor, Vector2 position) {
    SceneObject* o = s.CreateObject(name, canvas);
    auto* r = o->AddComponent<RectTransform>();
    r->anchorMin = r->anchorMax = anchor;
    r->anchoredPosition = position;
    r->sizeDelta = {150, 150};
    o->AddComponent<Image>()->sprite = name;
    o->AddComponent<Button>();
    o->SetActive(false);
    return o;
}

// Each call makes its own controller with the Hide flag. The camera starts inactive and at depth
// 1, so it shows nothing until it is switched on.
SceneObject* HideCamera(Scene& s, const std::string& name) {
    SceneObject* o = s.CreateObject(name);
    o->AddComponent<Camera>()->depth = 1;
    o->AddComponent<Animator>()->controller = ParameterController(kHideCameraController, {{"Hide", ParameterType::Bool}});
    o->SetActive(false);
    return o;
}

// The camera must come from HideCamera, because its Animator is fetched here. Both kinds get the
// same overlay, hiding canvas and leave button; only the name and the camera differ between the
// two calls.
BadButton* HideButton(Scene& s, const PlayerHandles& p, const std::string& name, Vector2 position, SceneObject* camera,
                      Animator* dark, SceneObject* badCanvas, SceneObject* exitObj, Enemy* clown) {
    auto* b = UIButton(s, p.canvas, name, {1, 0}, position)->AddComponent<BadButton>();
    b->player = p.player;
    b->badCamera = camera;
    b->mainCamera = p.camera;
    b->cameraAnimator = camera->GetComponent<Animator>();
    b->darkEffectAnimator = dark;
    b->mainCanvas = p.canvas;
    b->badCanvas = badCanvas;
    b->exitButton = exitObj;
    b->enemy = clown;
    b->touchpad = p.touchpad;
    b->timeSwitch = kHideSwitchSeconds;
    return b;
}

// The place itself: a tagged root with one box collider the aim can hit, its look, the point
// the hidden player is put at, and its sounds.
BadHide* Place(Scene& s, const HidingHandles& hiding, const std::string& name, const std::string& tag, Vector3 floor,
               float yaw, SceneObject* parent, Vector3 size, Vector3 playerPoint, bool locker) {
    AudioSystem& audio = AudioSystem::Of(s.engine());
    SceneObject* root = s.CreateObject(name, parent);
    // Kept inactive until every reference below is set, so that BadHide does not wake with missing
    // fields; the last step switches it on.
    root->SetActive(false);
    root->SetTag(tag);
    // Position and rotation are set in world space, so a parent's own offset does not move the
    // furniture away from the given floor point.
    root->transform().SetPosition(floor);
    root->transform().SetRotation(Quaternion::Euler(0, yaw, 0));
    auto* box = root->AddComponent<BoxCollider>();
    // The box is raised by half its height so that the root stays on the floor: a bed 0.6 high has
    // its centre at 0.3 and spans 0 to 0.6.
    box->center = {0, size.y / 2, 0};
    box->size = size;
    const Color look = locker ? Color{0.35f, 0.4f, 0.45f, 1} : Color{0.55f, 0.25f, 0.3f, 1};
    parts::Dress(s, parts::Box(s, root, "Body", {0, size.y / 2, 0}, size, look), parts::ModelFile(locker ? "locker" : "bed"));

    // A child of the root, so the point turns with the furniture's yaw; the identity rotation
    // makes it face the same way as the root.
    SceneObject* point = s.CreateObject("PlayerPosition", root);
    point->transform().SetLocalPosition(playerPoint);
    point->transform().SetLocalRotation(Quaternion::Identity());

    auto* hide = root->AddComponent<BadHide>();
    hide->playerPosition = point;
    // The button belongs to the kind, not to this piece, so the handles must already be filled by
    // BuildHidingInterface.
    hide->badButton = locker ? hiding.lockerButton : hiding.bedButton;
    hide->isLocker = locker;
    auto* source = root->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->spatialBlend = 1;
    hide->audioSource = source;
    // Generates a noise clip and registers it with the audio system under its name before handing
    // it back.
    auto clip = [&](const std::string& n, float seconds, uint32_t seed) {
        auto c = AudioClip::Noise(n, seconds, seed, 0.5f);
        audio.AddClip(c);
        return c;
    };
    hide->soundHide = locker ? clip("LockerIn", 0.5f, 301) : clip("BedIn", 0.6f, 311);
    hide->soundUnhide = locker ? clip("LockerOut", 0.5f, 321) : clip("BedOut", 0.6f, 331);
    if (locker) {
        // For the 0.6 deep locker the door's centre lies at 0.32, and at 0.04 thick it spans 0.30
        // to 0.34, so its back meets the cabinet's front without overlapping it. Beds skip this
        // block and leave the animator unset.
        SceneObject* door = parts::Box(s, root, "Door", {0, size.y / 2, size.z / 2 + 0.02f}, {size.x * 0.95f, size.y * 0.95f, 0.04f},
                                  {0.3f, 0.34f, 0.38f, 1});
        parts::Dress(s, door, parts::ModelFile("locker_door"));
        door->AddComponent<Animator>()->controller = ParameterController("LockerDoor", {{"Open", ParameterType::Trigger}});
        hide->animator = door->GetComponent<Animator>();
    }
    root->SetActive(true);
    return hide;
}

}  // namespace

// Call this once per player, after the player's canvas, camera and aim exist. The clown is handed
// on to both hide buttons.
HidingHandles BuildHidingInterface(Scene& s, const PlayerHandles& p, Enemy* clown) {
    HidingHandles h;
    h.bedCamera = HideCamera(s, "BedCamera");
    h.lockerCamera = HideCamera(s, "LockerCamera");

    // The hiding view's own interface: the darkening overlay and the leave button.
    SceneObject* badCanvas = s.CreateObject("HidingInterface");
    badCanvas->AddComponent<Canvas>();
    badCanvas->AddComponent<RectTransform>()->Stretch();
    SceneObject* darkObj = s.CreateObject("DarkEffect", badCanvas);
    darkObj->AddComponent<RectTransform>()->Stretch();
    auto* darkImage = darkObj->AddComponent<Image>();
    darkImage->color = {0, 0, 0, 0.35f};
    // The overlay covers the whole screen, so it must not take touches meant for the leave button.
    darkImage->raycastTarget = false;
    auto* dark = darkObj->AddComponent<Animator>();
    dark->controller = ParameterController(kDarkEffectController,
                                           {{"Switch", ParameterType::Trigger}, {"Switch2", ParameterType::Trigger}});
    // The button is inactive in its own right, so showing the canvas alone does not reveal it; it
    // has to be activated as well.
    SceneObject* exitObj = UIButton(s, badCanvas, "ButtonLeaveHiding", {1, 0}, {-200, 260});
    h.exitButton = exitObj->AddComponent<ExitBadButton>();
    h.exitButton->player = p.player;
    badCanvas->SetActive(false);
    h.badCanvas = badCanvas;

    // Both hide buttons sit at the same spot, 200 in from the right edge and 620 up, so only one
    // of them should be shown at a time.
    h.bedButton = HideButton(s, p, "ButtonHideBed", {-200, 620}, h.bedCamera, dark, badCanvas, exitObj, clown);
    h.lockerButton = HideButton(s, p, "ButtonHideLocker", {-200, 620}, h.lockerCamera, dark, badCanvas, exitObj, clown);

    h.badInteract = p.player->AddComponent<BadInteract>();
    h.badInteract->buttonBed = h.bedButton;
    h.badInteract->buttonLocker = h.lockerButton;
    h.badInteract->exitBedButton = h.exitButton;
    h.badInteract->playerInteract = p.playerInteract;
    // The aim writes the refusal prompt from the same buttons' clown.
    p.playerInteract->badButton = h.bedButton;
    p.playerInteract->lockerButton = h.lockerButton;
    return h;
}

// The bed is 1.0 wide, so its side is 0.5 from the centre; a point at 1.05 leaves the player's
// centre 0.55 clear of it.
BadHide* BuildBed(Scene& s, const HidingHandles& hiding, Vector3 floor, float yaw, SceneObject* parent) {
    // Out from under the bed at its long side, crouched (a crouched player's centre is 0.45 up).
    return Place(s, hiding, "Bed", "Bed", floor, yaw, parent, {1.0f, 0.6f, 2.0f}, {-1.05f, 0.45f, 0}, false);
}

// The cabinet's front is at 0.3 and the door's outer face at 0.34, so 0.85 puts the player's
// centre 0.51 in front of the door. The extra 0.05 in height keeps the player slightly off the
// floor.
BadHide* BuildLocker(Scene& s, const HidingHandles& hiding, Vector3 floor, float yaw, SceneObject* parent) {
    // In front of the door, at a standing player's centre.
    return Place(s, hiding, "Locker", "Locker", floor, yaw, parent, {0.9f, 2.0f, 0.6f},
                 {0, PlayerPoints::StandingCentre + 0.05f, 0.85f}, true);
}

}  // namespace game
