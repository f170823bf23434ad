#include "game/prefabs/PowerPrefabs.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Colliders.h"
#include "engine/render/Render.h"
#include "game/death/DethRespawn.h"
#include "game/enemy/Enemy.h"
#include "game/flow/EscapeButton.h"
#include "game/interaction/Inventor.h"
#include "game/interaction/PlayerInteract.h"
#include "game/prefabs/ClownPrefab.h"
#include "game/prefabs/DoorPrefabs.h"
#include "game/prefabs/LayoutFinds.h"
#include "game/prefabs/LevelManagerPrefab.h"
#include "game/prefabs/LevelStartPrefab.h"
#include "game/prefabs/PlayerPrefab.h"
#include "game/prefabs/PrefabParts.h"
#include "game/ui/HintPosition.h"
#include "game/ui/TextIds.h"
#include "game/world/ButtonPowerBox.h"
#include "game/world/ElevatorBox.h"
#include "game/world/ElevatorExit.h"
#include "game/world/FuseButton.h"
#include "game/world/FusePower.h"

namespace game {

namespace {

namespace T = TextIds::Gameplay;

constexpr float kCabinWidth = 1.6f, kCabinHeight = 2.2f, kSlideTime = 1.2f;
constexpr Color kBoxGrey{0.35f, 0.37f, 0.4f, 1}, kLever{0.75f, 0.12f, 0.1f, 1}, kScorch{0.08f, 0.07f, 0.06f, 1},
    kSteel{0.55f, 0.57f, 0.6f, 1}, kFuse{0.85f, 0.75f, 0.3f, 1};

// The two leaves of the cabin part to the sides when "Open" is set.
std::shared_ptr<AnimatorController> CabinController() {
    auto slide = [](const std::string& name, float from, float to) {
        auto clip = std::make_shared<AnimationClip>();
        clip->name = name;
        for (auto [path, side] : {std::pair{"LeafLeft", -1.0f}, std::pair{"LeafRight", 1.0f}}) {
            AnimationCurve curve;
            curve.path = path;
            curve.property = CurveProperty::LocalPosition;
            const float base = side * kCabinWidth / 4;
            curve.keys = {{0, {base + side * from, kCabinHeight / 2, 0}}, {kSlideTime, {base + side * to, kCabinHeight / 2, 0}}};
            clip->curves.push_back(curve);
        }
        clip->length = kSlideTime;
        clip->Finish();
        return clip;
    };
    auto c = parts::BoolController("ElevatorDoors", "Open");
    c->states = {{"Closed", slide("ElevatorShut", 0, 0), 1}, {"Open", slide("ElevatorOpening", 0, kCabinWidth / 2 - 0.05f), 1}};
    c->defaultState = "Closed";
    AnimatorTransition open;
    open.from = "Closed";
    open.to = "Open";
    open.conditions.push_back({"Open", ConditionMode::If, 0});
    c->transitions = {open};
    c->Prepare();
    return c;
}

// "PowerBox": the mains box on a wall, its front facing local +z; `size` [x, y, z] (0.5, 0.6, 0.2).
// Builds the box (tag "PowerBox"), its lever, the wreck shown once it is shot ("Wreck"), its
// animator ("PowerState") and the power-box button on the game interface; ties it to the player,
// the clown (which walks to waypoint 14 to restore the mains) and the death sequence (a respawn
// restores them). What the mains drive is set with its `FusePower` fields: `cardDoors` (the
// card doors' leaves, "<door>/Hinge/Leaf"; element 0 the green one, 2 the yellow one),
// `electricWater`, `lightController`, `cameraTrigger`, `cameraLight`, `musicsBox`, `computer`.
SceneObject* PowerBoxPrefab(PrefabArgs& a) {
    const Vector3 fallback{0.5f, 0.6f, 0.2f};
    const Vector3 size = BoxSize(a, &fallback);
    Scene& s = a.scene;
    BuildContext& c = a.context;
    PlayerHandles& p = NeedPlayer(a, c);
    SceneObject* root = a.MakeRoot();
    root->SetTag("PowerBox");
    root->AddComponent<BoxCollider>()->size = size;
    SceneObject* whole = parts::Point(s, "Whole", root);
    parts::Dress(s, parts::DrawnBox(s, "Case", whole, {}, size, kBoxGrey), parts::ModelFile("power_box"));
    parts::DrawnBox(s, "Lever", whole, {size.x / 4, 0, size.z / 2 + 0.03f}, {0.05f, size.y / 2, 0.05f}, kLever);
    SceneObject* wreck = parts::DrawnBox(s, "Wreck", root, {}, size * 0.9f, kScorch);
    wreck->SetActive(false);

    auto* box = root->AddComponent<FusePower>();
    box->destroyObj = whole;
    box->destroyEffect = wreck;
    box->animator = root->AddComponent<Animator>();
    box->animator->controller = parts::BoolController("PowerBox", "PowerState");
    box->source = root->AddComponent<AudioSource>();
    box->source->spatialBlend = 1;
    box->SoundOn = parts::NamedNoise(s, "PowerOn", 0.5f, 101);
    box->SoundOff = parts::NamedNoise(s, "PowerOff", 0.5f, 103);
    box->indicatorDoorMat = {LampMaterial(false, false), LampMaterial(true, false), LampMaterial(false, true),
                             LampMaterial(true, true)};
    box->point = p.player;
    box->playerInteract = p.playerInteract;
    SceneObject* buttonObj = parts::ActionButton(s, p.canvas, "ButtonPowerBox");
    buttonObj->AddComponent<ButtonPowerBox>()->fusePower = box;
    box->buttonUI = buttonObj;

    c.Link([&c, box, lacking = Lacking(a, "\"Clown\" entry (it restores the mains)")] {
        ClownHandles& clown = Present(FindClown(c), lacking);
        box->enemy = clown.enemy;
        clown.enemy->fusePower = box;
        if (LevelManagerHandles* death = FindDeath(c)) death->dethRespawn->powerScr = box;
    });
    return root;
}

// "Elevator": the cabin's doorway, its sliding doors facing local +z (tag "Elevator", the aim's
// target) and the cabin light, off until the fuse box opens it; a way out (escape type 1) from then on.
SceneObject* ElevatorPrefab(PrefabArgs& a) {
    const float yaw = Yaw(a);
    Scene& s = a.scene;
    BuildContext& c = a.context;
    PlayerHandles& p = NeedPlayer(a, c);
    SceneObject* root = TargetRoot(a, yaw, "Elevator", {kCabinWidth, kCabinHeight, 0.1f});
    for (auto [name, side] : {std::pair{"LeafLeft", -1.0f}, std::pair{"LeafRight", 1.0f}})
        parts::DrawnBox(s, name, root, {side * kCabinWidth / 4, kCabinHeight / 2, 0}, {kCabinWidth / 2 - 0.02f, kCabinHeight - 0.02f, 0.06f},
             kSteel);
    SceneObject* light = parts::Point(s, "CabinLight", root, {0, kCabinHeight + 0.5f, -1.2f});
    light->AddComponent<Light>()->range = 4;
    light->SetActive(false);
    auto* animator = root->AddComponent<Animator>();
    animator->controller = CabinController();
    animator->SetEnabled(false);

    auto* exit = root->AddComponent<ElevatorExit>();
    exit->playerInteract = p.playerInteract;
    LinkEscape(a, [exit](EscapeButton* escape, SceneObject* button) {
        exit->escapeButton = escape;
        exit->buttonExit = button;
    });
    return root;
}

// "ElevatorBox": the elevator's fuse box on a wall, facing local +z, with one fuse in place and
// two empty sockets; `elevator` (path of the "Elevator" entry it opens, required). Builds the box
// (tag "ElevatorBox"), its fuses "Fuse1" to "Fuse3" and the fuse button on the game interface.
SceneObject* ElevatorBoxPrefab(PrefabArgs& a) {
    const std::string elevatorPath = a.RequiredText("elevator");
    Scene& s = a.scene;
    BuildContext& c = a.context;
    PlayerHandles& p = NeedPlayer(a, c);
    SceneObject* cabin = c.Require(elevatorPath);
    ElevatorExit* exit = cabin ? cabin->GetComponent<ElevatorExit>() : nullptr;
    if (!exit) a.Fail("elevator", "\"" + elevatorPath + "\" is not an \"Elevator\" entry");

    SceneObject* root = a.MakeRoot();
    root->SetTag("ElevatorBox");
    root->AddComponent<BoxCollider>()->size = {0.4f, 0.5f, 0.15f};
    parts::Dress(s, parts::DrawnBox(s, "Case", root, {}, {0.4f, 0.5f, 0.15f}, kBoxGrey), parts::ModelFile("fuse_box"));
    auto* fuses = root->AddComponent<ElevatorBox>();
    SceneObject* fuse[3];
    for (int i = 0; i < 3; ++i)
        fuse[i] = parts::DrawnBox(s, "Fuse" + std::to_string(i + 1), root, {-0.12f + 0.12f * static_cast<float>(i), 0, 0.09f},
                       {0.06f, 0.16f, 0.04f}, kFuse);
    fuses->fuse1 = fuse[0];
    fuses->fuse2 = fuse[1];
    fuses->fuse3 = fuse[2];
    fuses->animator = cabin->GetComponent<Animator>();
    fuses->lightElevator = s.FindByPath(elevatorPath + "/CabinLight");
    fuses->audioSource = root->AddComponent<AudioSource>();
    fuses->fuseSound = parts::NamedNoise(s, "FuseIn", 0.3f, 107);
    fuses->elevatorSound = parts::NamedNoise(s, "ElevatorOpen", 1.2f, 109);
    fuses->textNeed = T::PromptElevatorNeedFuse;
    fuses->playerInteract = p.playerInteract;
    fuses->inventor = p.inventor;
    SceneObject* buttonObj = parts::ActionButton(s, p.canvas, "ButtonFuse");
    auto* button = buttonObj->AddComponent<FuseButton>();
    button->elevatorScr = fuses;
    button->inventor = p.inventor;
    button->hintPosition = p.hintPosition;
    fuses->buttonUI = buttonObj;
    ElevatorBoxWiring::Wire(*fuses, exit);
    return root;
}

}  // namespace

void RegisterPowerPrefabs(PrefabRegistry& r) {
    r.Register("PowerBox", PowerBoxPrefab);
    r.Register("Elevator", ElevatorPrefab);
    r.Register("ElevatorBox", ElevatorBoxPrefab);
}

}  // namespace game
