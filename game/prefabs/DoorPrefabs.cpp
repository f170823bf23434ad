/*
 * Builds doors of all kinds, the breakable metal door, the hiding locker and the door buttons of
 * the player's interface. A table row per kind supplies tag, key, prompt and looks, and BuildDoor
 * turns it into a frame, a hinge that the animator rotates, and a leaf that carries the collider,
 * the sound and the Door script. The metal door and the locker start from a finished BuildDoor
 * result, switch its root off, add their parts and switch it on again, so no script runs before
 * its fields are set. Parts that must swing hang under the hinge; parts that must stay hang under
 * the root.
 */
#include "game/prefabs/DoorPrefabs.h"
#include "game/prefabs/PrefabParts.h"

#include "engine/physics/Colliders.h"
#include "game/enemy/Enemy.h"
#include "game/flow/LoadDifficulty.h"
#include "game/framework/NameObject.h"
#include "game/interaction/Inventor.h"
#include "game/interaction/ItemCatalogue.h"
#include "game/interaction/PlayerInteract.h"
#include "game/player/MobileFirstPersonController.h"
#include "game/prefabs/PlayerPrefab.h"
#include "game/ui/HintPosition.h"
#include "game/ui/TextIds.h"
#include "game/world/ButtonDoor.h"
#include "game/world/ButtonKey.h"
#include "game/world/CheckerMetalDoor.h"
#include "game/world/ClownTriggerHiddenDoor.h"
#include "game/world/Door.h"
#include "game/world/DoorInteract.h"
#include "game/world/HackDoor.h"
#include "game/world/LockObjectDestroyer.h"
#include "game/framework/Layers.h"

namespace game {

namespace {

namespace T = TextIds::Gameplay;

// The open leaf ends up along +z at the left post. The LeafObstacle of the metal door is placed
// for this turn, so move it if the angle changes.
constexpr float kSwing = -95.0f;  // the hinge's turn, swinging the leaf towards +z
constexpr float kSwingTime = 0.8f;
constexpr float kPost = 0.15f;

// The row holds what differs between kinds. An empty key means that no item is asked for, which is
// true of both the plain door and the code door.
struct KindInfo {
    DoorKind kind;
    const char* tag;
    const char* key;
    int prompt;
    bool lockModel;  // a chain, bar or padlock that goes once unlocked
    bool lamps;
    Color leaf;
};

constexpr Color kWood{0.45f, 0.3f, 0.18f, 1}, kWhite{0.9f, 0.9f, 0.88f, 1}, kRed{0.7f, 0.15f, 0.12f, 1},
    kGreen{0.2f, 0.55f, 0.25f, 1}, kYellow{0.85f, 0.72f, 0.15f, 1}, kGrate{0.35f, 0.35f, 0.38f, 1},
    kRust{0.45f, 0.3f, 0.2f, 1}, kSteel{0.5f, 0.52f, 0.56f, 1}, kFrame{0.3f, 0.22f, 0.15f, 1}, kChain{0.6f, 0.6f, 0.62f, 1};

// The first row doubles as the fallback of Info, so Plain has to stay on top. No row sets both
// lockModel and lamps: a door shows either a lock or a reader with lamps.
constexpr KindInfo kKinds[] = {
    {DoorKind::Plain, "Door", "", 0, false, false, kWood},
    {DoorKind::White, "White Door", Items::WhiteKey, T::PromptNeedWhiteKey, true, false, kWhite},
    {DoorKind::Red, "Red Door", Items::RedKey, T::PromptNeedRedKey, true, false, kRed},
    {DoorKind::Green, "Green Door", Items::GreenKey, T::PromptNeedGreenKey, true, false, kGreen},
    {DoorKind::Yellow, "Yellow Door", Items::YellowKey, T::PromptNeedYellowKey, true, false, kYellow},
    {DoorKind::GreenCard, "GreenCard Door", Items::GreenCard, T::PromptNeedGreenCard, false, true, kSteel},
    {DoorKind::YellowCard, "YellowCard Door", Items::YellowCard, T::PromptNeedYellowCard, false, true, kSteel},
    {DoorKind::RedCard, "RedCard Door", Items::RedCard, T::PromptNeedRedCard, false, true, kSteel},
    {DoorKind::Reshetka, "Reshetka", Items::Hacksaw, T::PromptNeedHacksaw, true, false, kGrate},
    {DoorKind::OldReshetka, "OldReshetka", Items::OldKey, T::PromptNeedOldKey, true, false, kRust},
    {DoorKind::Password, "PasswordDoor", "", T::PromptCodeDoor, false, true, kSteel},
};

constexpr Color kIron{0.12f, 0.12f, 0.13f, 1}, kBrassLock{0.85f, 0.68f, 0.22f, 1}, kPanelGrey{0.25f, 0.27f, 0.3f, 1};

// Called for kinds with a lock model, so the default colour is what the Reshetka grate gets.
Color LockColour(DoorKind kind) {
    switch (kind) {
        case DoorKind::White: return {1, 1, 1, 1};
        case DoorKind::Red: return {0.95f, 0.1f, 0.08f, 1};
        case DoorKind::Green: return {0.1f, 0.85f, 0.2f, 1};
        case DoorKind::Yellow: return {1, 0.85f, 0.1f, 1};
        case DoorKind::OldReshetka: return kRust;
        default: return kBrassLock;
    }
}

// Called for kinds with lamps, so the default grey is what the code door gets.
Color ReaderColour(DoorKind kind) {
    switch (kind) {
        case DoorKind::RedCard: return {0.9f, 0.12f, 0.1f, 1};
        case DoorKind::GreenCard: return {0.12f, 0.8f, 0.22f, 1};
        case DoorKind::YellowCard: return {0.95f, 0.8f, 0.1f, 1};
        default: return kPanelGrey;
    }
}

Material GrateGapMaterial() {
    Material m;
    m.shader = "Transparent";
    m.color = {0.05f, 0.05f, 0.06f, 0.18f};
    return m;
}

// A kind without a row is treated as Plain instead of failing. The reference points into the
// constant table and stays valid.
const KindInfo& Info(DoorKind kind) {
    for (const KindInfo& k : kKinds)
        if (k.kind == kind) return k;
    return kKinds[0];
}

SceneObject* Child(Scene& s, const std::string& name, SceneObject* parent, Vector3 local) {
    SceneObject* o = s.CreateObject(name, parent);
    o->transform().SetLocalPosition(local);
    return o;
}

// Returns the renderer so that callers can replace the whole material afterwards, as the lamps do.
MeshRenderer* Draw(SceneObject* o, PrimitiveType shape, Color color) {
    auto* r = o->AddComponent<MeshRenderer>();
    r->primitive = shape;
    r->material.color = color;
    return r;
}

// A box of the frame: solid, drawn, and part of the navigation mesh's blocking geometry.
SceneObject* FramePart(Scene& s, const std::string& name, SceneObject* parent, Vector3 centre, Vector3 size) {
    SceneObject* o = Child(s, name, parent, centre);
    o->transform().SetLocalScale(size);
    // The collider keeps its default size and takes its dimensions from the object's scale, so it
    // follows the drawn box.
    o->AddComponent<BoxCollider>()->navigationStatic = true;
    Draw(o, PrimitiveType::Box, kFrame);
    return o;
}

std::shared_ptr<AnimationClip> HingeClip(const std::string& name, float from, float to, float length) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    AnimationCurve curve;
    // The path is looked up from the object with the Animator, the door's root, so the hinge must
    // stay its direct child under this name.
    curve.path = "Hinge";
    curve.property = CurveProperty::LocalEulerAngles;
    curve.keys = {{0, {0, from, 0}}, {length, {0, to, 0}}};
    clip->curves.push_back(curve);
    clip->length = length;
    clip->Finish();
    return clip;
}

std::shared_ptr<AnimatorController> DoorController(Engine& engine) {
    AnimationSystem& anim = AnimationSystem::Of(engine);
    // The controller is looked up by name first, so doors share one instead of each making its
    // own. This works because MakeDoorController gives it the same name that is searched for here.
    if (auto c = anim.FindController(kDoorController)) return c;
    auto c = MakeDoorController();
    anim.AddController(c);
    return c;
}

// Registers the clip with the audio system and returns the same pointer, so that a clip can be
// made and stored in one expression.
std::shared_ptr<AudioClip> Sound(Engine& engine, std::shared_ptr<AudioClip> made) {
    AudioSystem& audio = AudioSystem::Of(engine);
    audio.AddClip(made);
    return made;
}

struct DoorSounds {
    std::shared_ptr<AudioClip> open, close, key, hack;
};

// Generated stand-ins until recorded sounds ship.
DoorSounds Sounds(Engine& engine) {
    return {Sound(engine, AudioClip::Noise("DoorOpen", 0.6f, 81, 0.45f)),
            Sound(engine, AudioClip::Noise("DoorClose", 0.4f, 82, 0.6f)),
            Sound(engine, AudioClip::Tone("DoorKey", 0.25f, 880, 0.4f)),
            Sound(engine, AudioClip::Noise("MetalDoorBreak", 1.2f, 83, 0.9f))};
}

}  // namespace

// The tag from the table. An unpowered card door carries a different one, which BuildDoor puts on
// the leaf.
const char* DoorTag(DoorKind kind) { return Info(kind).tag; }
const char* DoorKey(DoorKind kind) { return Info(kind).key; }
int DoorPromptText(DoorKind kind) { return Info(kind).prompt; }

// One Bool named Open drives the whole machine. A door starts in Closed, goes to Open when the
// value turns true, to Close when it turns false, and from Close to Open again. Nothing leads back
// to Closed: after the first use a shut door rests at the end of the closing clip, whose last
// angle is also 0.
std::shared_ptr<AnimatorController> MakeDoorController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = kDoorController;
    AnimatorParameter open;
    open.name = "Open";
    open.type = ParameterType::Bool;
    c->parameters.push_back(open);
    // DoorShut runs from 0 to 0 and so holds the leaf still. The other two clips are mirror
    // images, -95 degrees in 0.8 seconds and back.
    c->states = {{"Closed", HingeClip("DoorShut", 0, 0, 0.1f), 1},
                 {"Open", HingeClip("DoorOpening", 0, kSwing, kSwingTime), 1},
                 {"Close", HingeClip("DoorClosing", kSwing, 0, kSwingTime), 1}};
    c->defaultState = "Closed";
    auto when = [](const char* from, const char* to, ConditionMode mode) {
        AnimatorTransition t;
        t.from = from;
        t.to = to;
        t.conditions.push_back({"Open", mode, 0});
        return t;
    };
    c->transitions = {when("Closed", "Open", ConditionMode::If), when("Close", "Open", ConditionMode::If),
                      when("Open", "Close", ConditionMode::IfNot)};
    // Comes last, once the parameters, states and transitions are all in place.
    c->Prepare();
    return c;
}

// A lit lamp ignores the room's light and so glows in the dark, while an unlit one is a dim
// version of the same colour under the normal shader. BuildDoor uses these for the starting state
// and BuildDoorButtons for the change of lamps.
Material LampMaterial(bool red, bool lit) {
    Material m;
    m.shader = lit ? "Unlit" : "Standard";
    if (red) m.color = lit ? Color{1, 0.1f, 0.05f, 1} : Color{0.25f, 0.05f, 0.05f, 1};
    else m.color = lit ? Color{0.1f, 1, 0.2f, 1} : Color{0.05f, 0.2f, 0.07f, 1};
    return m;
}

DoorHandles BuildDoor(Scene& s, const DoorSetup& setup, const DoorLinks& links, SceneObject* parent) {
    Engine& engine = s.engine();
    const KindInfo& kind = Info(setup.kind);
    const DoorSounds sounds = Sounds(engine);
    const float half = kDoorWidth / 2;
    DoorHandles h;

    // Built hidden and shown at the end, so that nothing runs half-wired.
    h.root = s.CreateObject(setup.name, parent);
    h.root->SetActive(false);
    h.root->transform().SetLocalPosition(setup.position);
    h.root->transform().SetLocalRotation(Quaternion::Euler(0, setup.yaw, 0));
    // The posts stand outside the door width and reach up past the door by the thickness of the
    // lintel, so the lintel only has to fill the space between them.
    FramePart(s, "PostLeft", h.root, {-half - kPost / 2, kDoorHeight / 2 + kPost / 2, 0}, {kPost, kDoorHeight + kPost, 0.2f});
    FramePart(s, "PostRight", h.root, {half + kPost / 2, kDoorHeight / 2 + kPost / 2, 0}, {kPost, kDoorHeight + kPost, 0.2f});
    FramePart(s, "Lintel", h.root, {0, kDoorHeight + kPost / 2, 0}, {kDoorWidth, kPost, 0.2f});

    h.animator = h.root->AddComponent<Animator>();
    h.animator->controller = DoorController(engine);
    // The hinge sits on the left edge and the leaf is pushed back by half a width, so the leaf is
    // centred in the doorway but turns about its edge.
    h.hinge = Child(s, "Hinge", h.root, {-half, 0, 0});
    h.leaf = Child(s, "Leaf", h.hinge, {half, kDoorHeight / 2, 0});
    // The leaf is 0.02 smaller than the opening, which leaves a gap of 0.01 on each side. The
    // scale is on the leaf and not on the hinge, so the handle, bars and lock beside it are not
    // stretched.
    h.leaf->transform().SetLocalScale({kDoorWidth - 0.02f, kDoorHeight - 0.02f, kLeafThickness});
    h.leaf->SetTag(kind.tag);
    h.leaf->AddComponent<BoxCollider>();
    Draw(h.leaf, PrimitiveType::Box, kind.leaf);
    h.audio = h.leaf->AddComponent<AudioSource>();
    h.audio->playOnAwake = false;
    h.audio->spatialBlend = 1;
    h.audio->maxDistance = 30;

    Door* d = h.leaf->AddComponent<Door>();
    h.door = d;
    // True for the plain door alone. The code door has an empty key as well, so it must be
    // excluded by kind or it would start opened.
    d->isOpened = kind.key[0] == '\0' && setup.kind != DoorKind::Password;
    d->doorAnimation = h.animator;
    d->tagKey = kind.key;
    d->textNeed = kind.prompt;
    d->textNeedPower = T::PromptCardDoorNoPower;
    d->soundOpen = sounds.open;
    d->soundClose = sounds.close;
    d->keySound = sounds.key;
    d->audioSource = h.audio;
    d->enemy = links.enemy;
    d->controller = links.controller;
    d->isNoize = setup.noisy;
    d->isNotClose = setup.leftOpenByClown;
    d->loadDifficulty = links.loadDifficulty;
    d->isHacksawDoor = setup.kind == DoorKind::Reshetka;

    const bool grate = setup.kind == DoorKind::Reshetka || setup.kind == DoorKind::OldReshetka;
    // A handle on both faces says "door" before any colour does; grates have none.
    if (!grate) {
        SceneObject* handle = Child(s, "Handle", h.hinge, {kDoorWidth - 0.14f, 0.98f, 0});
        // The handle is one box pushed through the leaf: 0.08 thicker, so it stands out by 0.04 on
        // each face.
        handle->transform().SetLocalScale({0.14f, 0.04f, kLeafThickness + 0.08f});
        Draw(handle, PrimitiveType::Box, kIron);
    }
    if (grate) {
        // The leaf reads as bars: its own box only shades the gaps between them.
        h.leaf->GetComponent<MeshRenderer>()->material = GrateGapMaterial();
        SceneObject* bars = Child(s, "Bars", h.hinge, {0, 0, 0});
        const Color metal = setup.kind == DoorKind::OldReshetka ? kRust : kGrate;
        const int count = 7;
        for (int i = 0; i < count; ++i) {
            // Spreads seven bars evenly: the first at 0.08 from the hinge, the fourth in the
            // middle, the last at 0.08 from the far edge. The casts are needed, as integer
            // division would give 0 for all but the last.
            const float x = 0.08f + (kDoorWidth - 0.16f) * static_cast<float>(i) / static_cast<float>(count - 1);
            SceneObject* bar = Child(s, "Bar" + std::to_string(i), bars, {x, kDoorHeight / 2, 0});
            bar->transform().SetLocalScale({0.04f, kDoorHeight - 0.04f, 0.04f});
            // The bars have no collider; the leaf's box is what blocks the way and is hit by the
            // aim, even though it looks nearly clear.
            Draw(bar, PrimitiveType::Box, metal);
        }
        for (float y : {0.12f, kDoorHeight / 2, kDoorHeight - 0.12f}) {
            SceneObject* rail = Child(s, "Rail", bars, {kDoorWidth / 2, y, 0});
            rail->transform().SetLocalScale({kDoorWidth - 0.04f, 0.06f, 0.05f});
            Draw(rail, PrimitiveType::Box, metal);
        }
    }
    if (kind.lockModel) {
        // Rides on the hinge over the handle, on both faces, with no collider of its own: a dark
        // hasp over the gap to the post and a padlock in the colour of the key it wants, so a shut
        // door says at a glance that it is locked and with what.
        SceneObject* lock = Child(s, "Lock", h.hinge, {kDoorWidth - 0.15f, 1.2f, 0});
        h.lock = lock->AddComponent<LockObjectDestroyer>();
        // The lock model is tied to the door's script, and the component sits on the parent of
        // hasp, padlock and shackle, so the three belong to one object.
        h.lock->doorScript = d;
        SceneObject* hasp = Child(s, "Hasp", lock, {0.1f, 0, 0});
        // The three parts have different depths, so that no two faces lie in the same plane and
        // flicker: the hasp stands out by 0.015 on each face, the shackle by 0.03 and the padlock
        // by 0.05.
        hasp->transform().SetLocalScale({0.32f, 0.07f, kLeafThickness + 0.03f});
        Draw(hasp, PrimitiveType::Box, kIron);
        SceneObject* body = Child(s, "Padlock", lock, {0, -0.09f, 0});
        body->transform().SetLocalScale({0.13f, 0.13f, kLeafThickness + 0.1f});
        Draw(body, PrimitiveType::Box, LockColour(setup.kind));
        SceneObject* shackle = Child(s, "Shackle", lock, {0, 0.0f, 0});
        shackle->transform().SetLocalScale({0.08f, 0.09f, kLeafThickness + 0.06f});
        Draw(shackle, PrimitiveType::Box, kChain);
    }
    if (kind.lamps) {
        // A band across the leaf in the card's colour tells the kind from across the room; the
        // reader beside the doorway says it again up close (the code door's are grey).
        SceneObject* band = Child(s, "Band", h.hinge, {kDoorWidth / 2, 1.65f, 0});
        band->transform().SetLocalScale({kDoorWidth - 0.06f, 0.14f, kLeafThickness + 0.02f});
        Draw(band, PrimitiveType::Box, ReaderColour(setup.kind));
        // Hangs under the root and not the hinge, so it stays on the wall when the leaf swings.
        // With a width of 0.14 it leaves 0.02 between itself and the post.
        SceneObject* reader = Child(s, "Reader", h.root, {half + kPost + 0.09f, 1.15f, 0});
        reader->transform().SetLocalScale({0.14f, 0.22f, 0.3f});
        Draw(reader, PrimitiveType::Box, ReaderColour(setup.kind));
    }
    if (kind.lamps) {
        // each lamp goes through the lintel and shows on both faces: players come from either side
        SceneObject* red = Child(s, "LampRed", h.root, {-0.12f, kDoorHeight + kPost / 2, 0});
        // The lintel is 0.2 deep and the lamp 0.26, so it shows by 0.03 on either side.
        red->transform().SetLocalScale({0.12f, 0.12f, 0.26f});
        h.lampRed = Draw(red, PrimitiveType::Sphere, {});
        // The starting state is red lit and green dark. The empty colour given to Draw does not
        // matter, because the whole material is replaced here.
        h.lampRed->material = LampMaterial(true, true);
        SceneObject* green = Child(s, "LampGreen", h.root, {0.12f, kDoorHeight + kPost / 2, 0});
        green->transform().SetLocalScale({0.12f, 0.12f, 0.26f});
        h.lampGreen = Draw(green, PrimitiveType::Sphere, {});
        h.lampGreen->material = LampMaterial(false, false);
        d->isIndicator = true;
        d->indicatorRendererRed = h.lampRed;
        d->indicatorRendererGreen = h.lampGreen;
    }
    if (setup.openGlow) {
        h.openGlow = Child(s, "OpenGlow", h.root, {half - 0.15f, 1.0f, 0.3f});
        auto* light = h.openGlow->AddComponent<Light>();
        light->color = {0.3f, 1, 0.4f, 1};
        light->range = 2;
        // The light starts switched off and is handed to the door as its openObject.
        h.openGlow->SetActive(false);
        d->isOpenObjectEffect = true;
        d->openObject = h.openGlow;
    }
    const bool card = setup.kind == DoorKind::GreenCard || setup.kind == DoorKind::YellowCard || setup.kind == DoorKind::RedCard;
    // The power setting counts for card doors alone; for other kinds it is ignored. This has to
    // come after the leaf got its tag from the table, because it overwrites it. With the Door
    // disabled and the tag changed, the leaf can be told apart from a powered card door.
    if (card && !setup.powered) {
        h.leaf->SetTag("CardDoorNoElectro");
        d->SetEnabled(false);
    }
    // Handles of parts this kind does not have, such as the lock of a plain door or the lamps of a
    // keyed one, are not filled in.
    h.root->SetActive(true);
    return h;
}

MetalDoorHandles BuildMetalDoor(Scene& s, const std::string& name, Vector3 position, float yaw, const DoorLinks& links,
                                SceneObject* parent) {
    // The kind is not set, so the door gets the default of DoorSetup, and the metal look is
    // painted over it below.
    DoorSetup setup;
    setup.name = name;
    setup.position = position;
    setup.yaw = yaw;
    MetalDoorHandles h;
    h.door = BuildDoor(s, setup, links, parent);
    SceneObject* root = h.door.root;
    // BuildDoor has just switched the root on. It goes off again so that the scripts added below
    // do not start until their fields are filled.
    root->SetActive(false);
    const float half = kDoorWidth / 2;
    const Color metal{0.28f, 0.3f, 0.33f, 1};
    h.door.leaf->GetComponent<MeshRenderer>()->material.color = metal;
    // riveted straps on both faces: the reinforced door does not pass for a plain one
    for (float y : {0.35f, kDoorHeight / 2, kDoorHeight - 0.35f}) {
        // Shifted back by 0.01 because of the extra plate behind the leaf: this way the strap
        // stands out by 0.02 both from the front face and from the back plate.
        SceneObject* strap = Child(s, "Strap", h.door.hinge, {half, y, -0.01f});
        strap->transform().SetLocalScale({kDoorWidth - 0.04f, 0.12f, kLeafThickness + 0.06f});
        Draw(strap, PrimitiveType::Box, {0.16f, 0.17f, 0.19f, 1});
    }

    // The back face is a thin plate of its own: from behind the door, it is what the aim finds.
    h.backSide = Child(s, "BackSide", h.door.hinge, {half, kDoorHeight / 2, -kLeafThickness / 2 - 0.01f});
    h.backSide->transform().SetLocalScale({kDoorWidth - 0.02f, kDoorHeight - 0.02f, 0.02f});
    h.backSide->SetTag("Door");
    h.backSide->AddComponent<BoxCollider>();
    Draw(h.backSide, PrimitiveType::Box, metal);

    // What the clown's door ray meets in front of the shut door: a trigger, so nobody bumps into
    // it, under the holder that goes when the door breaks.
    h.aiChecker = Child(s, "AIChecker", root, {0, 0, 0});
    h.aiChecker->SetLayer(Layers::AIChecker);
    // Placed on the +z side, the one the leaf opens towards. It is a child of the holder, so
    // removing the holder takes it away too.
    h.checker = Child(s, "MetalDoorChecker", h.aiChecker, {0, kDoorHeight / 2, 0.45f});
    h.checker->SetTag("MetalDoorClose");
    h.checker->SetLayer(Layers::AIChecker);
    auto* checkerBox = h.checker->AddComponent<BoxCollider>();
    checkerBox->size = {kDoorWidth, kDoorHeight, 0.1f};
    checkerBox->isTrigger = true;

    // Where the open leaf stands: agents go round it once the door is open.
    SceneObject* obstacleObj = Child(s, "LeafObstacle", root, {-half + 0.1f, kDoorHeight / 2, half});
    h.obstacle = obstacleObj->AddComponent<NavMeshObstacle>();
    h.obstacle->size = {0.3f, kDoorHeight, kDoorWidth};
    // Off at the start because the door is shut, and an obstacle here would block free floor. The
    // watcher gets it below.
    h.obstacle->SetEnabled(false);

    // The watcher has to exist before the HackDoor, which takes a pointer to it.
    h.watcher = root->AddComponent<CheckerMetalDoor>();
    h.watcher->checker = h.checker;
    h.watcher->navMeshObstacle = h.obstacle;
    h.watcher->door = h.door.door;
    h.watcher->enemy = links.enemy;

    h.hackDoor = root->AddComponent<HackDoor>();
    h.hackDoor->door = h.door.door;
    h.hackDoor->audioSource = h.door.audio;
    h.hackDoor->soundHack = Sounds(s.engine()).hack;
    h.hackDoor->backSide = h.backSide;
    // Front and back are separate objects with colliders of their own, so the script needs both to
    // cover the door from either side.
    h.hackDoor->frontSide = h.door.leaf;
    h.hackDoor->checkerMetalDoor = h.watcher;
    h.hackDoor->aiCheckerObj = h.aiChecker;
    root->SetActive(true);
    return h;
}

LockerHandles BuildHiddenLocker(Scene& s, const std::string& name, Vector3 position, float yaw, const DoorLinks& links,
                                SceneObject* parent) {
    DoorSetup setup;
    setup.name = name;
    setup.position = position;
    setup.yaw = yaw;
    LockerHandles h;
    h.door = BuildDoor(s, setup, links, parent);
    SceneObject* root = h.door.root;
    // The root is switched off again for the same reason as in the metal door: the trigger and its
    // script are added unfinished.
    root->SetActive(false);
    h.door.door->isHiddenLockerDoor = true;
    h.door.leaf->GetComponent<MeshRenderer>()->material.color = {0.35f, 0.4f, 0.45f, 1};

    // The cabinet behind the doorway (local -z): back, two sides and a roof.
    const float half = kDoorWidth / 2, depth = 1.2f;
    const Color body{0.32f, 0.36f, 0.4f, 1};
    // FramePart makes the wall solid and part of the navigation geometry; the frame colour it
    // paints is replaced at once.
    auto wall = [&](const char* n, Vector3 c, Vector3 size) { FramePart(s, n, root, c, size)->GetComponent<MeshRenderer>()->material.color = body; };
    // The centre lies half a wall thickness behind the depth, so the inner face is at exactly
    // -1.2. The back also covers the ends of the side walls.
    wall("CabinetBack", {0, kDoorHeight / 2 + kPost / 2, -depth - 0.05f}, {kDoorWidth + 2 * kPost, kDoorHeight + kPost, 0.1f});
    wall("CabinetLeft", {-half - kPost / 2, kDoorHeight / 2 + kPost / 2, -depth / 2}, {kPost, kDoorHeight + kPost, depth});
    wall("CabinetRight", {half + kPost / 2, kDoorHeight / 2 + kPost / 2, -depth / 2}, {kPost, kDoorHeight + kPost, depth});
    wall("CabinetRoof", {0, kDoorHeight + kPost / 2, -depth / 2}, {kDoorWidth, kPost, depth});

    // Standing inside hides the player.
    h.hidingZone = Child(s, "HidingZone", root, {0, 0.5f, -depth / 2});
    h.hidingZone->SetLayer(Layers::Hiding);
    auto* zone = h.hidingZone->AddComponent<BoxCollider>();
    // The zone is 0.05 smaller than the cabinet on each side and reaches from the floor to a
    // height of 1.
    zone->size = {kDoorWidth - 0.1f, 1, depth - 0.1f};
    zone->isTrigger = true;

    // The clown walking up to the locker, or into it, opens it.
    SceneObject* trigger = Child(s, "ClownTrigger", root, {0, 1, -depth / 2 + 0.4f});
    // The box also fills the space before the door, so on a normal layer it would stop the rays
    // aimed at the leaf.
    trigger->SetLayer(Layers::IgnoreRaycast);
    auto* box = trigger->AddComponent<BoxCollider>();
    box->size = {kDoorWidth, 2, depth + 0.8f};
    box->isTrigger = true;
    h.clownTrigger = trigger->AddComponent<ClownTriggerHiddenDoor>();
    h.clownTrigger->door = h.door.door;
    root->SetActive(true);
    return h;
}

namespace {

using parts::Place;

SceneObject* UIButton(Scene& s, SceneObject* canvas, const std::string& name, Vector2 anchor, Vector2 position) {
    SceneObject* o = s.CreateObject(name, canvas);
    Place(o, anchor, position, {150, 150});
    // The name serves as the picture's name too, so renaming the button changes the sprite it asks
    // for.
    o->AddComponent<Image>()->sprite = name;
    o->AddComponent<Button>();
    o->SetActive(false);
    return o;
}

// Empty slots and models without a NameObject are skipped, and the first match wins. The result is
// null when the hands have no such item, and callers must check for it.
SceneObject* HeldModel(const Inventor& inv, const std::string& item) {
    for (const auto& m : inv.items)
        if (const NameObject* label = m ? m->GetComponent<NameObject>() : nullptr; label && label->tagName == item) return m.Get();
    return nullptr;
}

// Four strokes of the saw along its blade, ending where it rests.
std::shared_ptr<AnimationClip> SawingClip(Vector3 rest) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "HacksawSawing";
    AnimationCurve curve;
    curve.property = CurveProperty::LocalPosition;
    // The keys hold absolute local positions, so the stroke is computed from the resting place:
    // 0.12 forward and 0.02 down.
    const Vector3 push{rest.x, rest.y - 0.02f, rest.z + 0.12f};
    // Each stroke takes 0.3 seconds: at rest at 0, 0.3, 0.6 and 0.9, pushed out at 0.15, 0.45,
    // 0.75 and 1.05. The key at 1.2 brings the saw home.
    for (int i = 0; i < 4; ++i) {
        curve.keys.push_back({0.3f * static_cast<float>(i), rest});
        curve.keys.push_back({0.3f * static_cast<float>(i) + 0.15f, push});
    }
    curve.keys.push_back({1.2f, rest});
    // The curve has no path, so it moves the object that carries the Animation, which is the saw
    // itself.
    clip->curves.push_back(curve);
    clip->length = 1.2f;
    clip->Finish();
    return clip;
}

}  // namespace

// The canvas, inventor and player must already be in the handles, since they are used here without
// a check.
DoorInteract* BuildDoorButtons(Scene& s, PlayerHandles& h) {
    // Both sit where the door's action is expected, one at a time.
    SceneObject* doorObj = UIButton(s, h.canvas, "ButtonDoor", {1, 0}, {-560, 460});
    SceneObject* keyObj = UIButton(s, h.canvas, "ButtonKey", {1, 0}, {-560, 460});
    doorObj->AddComponent<ButtonDoor>();
    auto* key = keyObj->AddComponent<ButtonKey>();
    key->inventor = h.inventor;
    key->hintPosition = h.hintPosition;
    // The red lamp dark and the green one lit, the reverse of how BuildDoor leaves them. The order
    // is red first, then green.
    key->indicatorMat = {LampMaterial(true, false), LampMaterial(false, true)};
    if (SceneObject* saw = HeldModel(*h.inventor, Items::Hacksaw)) {
        auto* anim = saw->AddComponent<Animation>();
        // The clip is made from the saw's present position, so the saw has to be in its resting
        // place when this runs.
        anim->clip = SawingClip(saw->transform().localPosition());
        key->animHacksaw = anim;
    } else {
        s.engine().log().Warning("BuildDoorButtons: the hands have no \"Hacksaw\" model; the grates saw without showing it");
    }

    // The chooser sits on the player and holds both buttons, which start hidden.
    auto* chooser = h.player->AddComponent<DoorInteract>();
    chooser->buttonUI = doorObj;
    chooser->buttonKey = keyObj;
    chooser->inventor = h.inventor;
    chooser->playerInteract = h.playerInteract;
    return chooser;
}

}  // namespace game
