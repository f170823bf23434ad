#include "game/prefabs/GameplayPrefabs.h"

#include "game/interaction/ItemCatalogue.h"
#include "game/ui/HintPosition.h"
#include "game/ui/SoundVolume.h"

#include "engine/audio/Audio.h"
#include "engine/physics/Colliders.h"
#include "game/death/DethRespawn.h"
#include "game/death/TriggerDeth.h"
#include "game/enemy/Enemy.h"
#include "game/flow/FlowScenes.h"
#include "game/flow/LoadDifficulty.h"
#include "game/death/HealthManager.h"
#include "game/death/KillCloseUp.h"
#include "game/flow/EscapeButton.h"
#include "game/flow/StartLevel.h"
#include "game/framework/Layers.h"
#include "game/interaction/BadButton.h"
#include "game/interaction/BadHide.h"
#include "game/interaction/Inventor.h"
#include "game/player/MobileFirstPersonController.h"
#include "game/interaction/ButtonInteract.h"
#include "game/enemy/ReplicyClown.h"
#include "game/prefabs/BuildContext.h"
#include "game/ui/TextIds.h"
#include "game/prefabs/ClownPrefab.h"
#include "game/prefabs/EscapeHook.h"
#include "game/prefabs/LayoutFinds.h"
#include "game/prefabs/HidingPrefabs.h"
#include "game/prefabs/LevelManagerPrefab.h"
#include "game/prefabs/LevelStartPrefab.h"
#include "game/prefabs/PlayerPrefab.h"
#include "game/world/HackDoor.h"
#include "game/prefabs/PrefabRegistry.h"
#include "game/ui/GiftPresent.h"
#include "game/world/CheckerMetalDoor.h"
#include "game/world/Door.h"

namespace game {

namespace {

constexpr const char* kPlayerName = "Player";
constexpr const char* kClownName = "Clown";
constexpr const char* kLevelStartName = "LevelStart";

struct NamedKind {
    const char* name;
    DoorKind kind;
};
constexpr NamedKind kDoorKinds[] = {
    {"Plain", DoorKind::Plain},         {"White", DoorKind::White},           {"Red", DoorKind::Red},
    {"Green", DoorKind::Green},         {"Yellow", DoorKind::Yellow},         {"GreenCard", DoorKind::GreenCard},
    {"YellowCard", DoorKind::YellowCard}, {"RedCard", DoorKind::RedCard},     {"Grate", DoorKind::Reshetka},
    {"OldGrate", DoorKind::OldReshetka}, {"Password", DoorKind::Password},
};

}  // namespace

[[noreturn]] void Refuse(const PrefabArgs& a, const std::string& what) {
    throw LayoutError("object \"" + a.path + "\" (" + a.kind + "): " + what);
}

PlayerHandles* FindPlayer(BuildContext& c) { return c.Find<PlayerHandles>(kPlayerName); }

void MuteInShop(const PlayerHandles& p, AudioSource* source) {
    if (p.sceneVolume && source) p.sceneVolume->sceneSounds.emplace_back(source);
}
ClownHandles* FindClown(BuildContext& c) { return c.Find<ClownHandles>(c.EntryNamed(kClownName)); }
LevelManagerHandles* FindDeath(BuildContext& c) { return c.Find<LevelManagerHandles>(kLevelManagerName); }
LevelStartHandles* FindStart(BuildContext& c) { return c.Find<LevelStartHandles>(kLevelStartName); }

std::string Lacking(const PrefabArgs& a, const std::string& what) {
    return "object \"" + a.path + "\" (" + a.kind + "): the scene has no " + what;
}

PlayerHandles& NeedPlayer(const PrefabArgs& a, BuildContext& c) { return Present(FindPlayer(c), Lacking(a, "\"Player\" entry")); }

void LinkEscape(const PrefabArgs& a, std::function<void(EscapeButton*, SceneObject*)> wire) {
    BuildContext& c = a.context;
    c.Link([&c, wire = std::move(wire), lacking = Lacking(a, "\"LevelStart\" entry (the escape button)")] {
        LevelStartHandles& start = Present(FindStart(c), lacking);
        wire(start.escape, start.escapeButton);
    });
}

// Doors, lockers and beds turn about the vertical only; a tilted one would be a typo that
// leaves a doorway open.
float Yaw(const PrefabArgs& a) {
    if (a.rotation.x != 0 || a.rotation.z != 0) Refuse(a, "turns about the vertical only (rotation [0, yaw, 0])");
    if (a.scale != Vector3{1, 1, 1}) Refuse(a, "is built at its own size (no scale)");
    return a.rotation.y;
}

Vector3 WorldPosition(const PrefabArgs& a, Vector3 local) {
    return a.parent ? a.parent->transform().TransformPoint(local) : local;
}
float WorldYaw(const PrefabArgs& a) { return Yaw(a) + (a.parent ? a.parent->transform().eulerAngles().y : 0.0f); }

SceneObject* Adopt(const PrefabArgs& a, SceneObject* made) {
    made->name = a.name;
    if (a.parent) made->SetParent(a.parent, true);
    return made;
}

// The `size` [x, y, z] of a box; required when there is no fallback.
Vector3 BoxSize(PrefabArgs& a, const Vector3* fallback) {
    if (!fallback && !a.Has("size")) a.Fail("size", "missing");
    Vector3 size = a.Vector("size", fallback ? *fallback : Vector3{});
    if (!(size.x > 0 && size.y > 0 && size.z > 0)) a.Fail("size", "every side must be above 0");
    return size;
}

// The entry's root as a trigger box standing on its position.
SceneObject* TriggerBox(PrefabArgs& a, Vector3 size, int layer) {
    SceneObject* root = a.MakeRoot();
    root->SetLayer(layer);
    auto* box = root->AddComponent<BoxCollider>();
    box->size = size;
    box->center = {0, size.y / 2, 0};
    box->isTrigger = true;
    return root;
}

SceneObject* TargetRoot(PrefabArgs& a, float yaw, const std::string& tag, Vector3 size) {
    SceneObject* root = a.MakeRoot();
    root->transform().SetLocalEulerAngles({0, yaw, 0});
    root->SetTag(tag);
    auto* box = root->AddComponent<BoxCollider>();
    box->size = size;
    box->center = {0, size.y / 2, 0};
    box->navigationStatic = true;
    return root;
}

SceneObject* PointParam(PrefabArgs& a, const std::string& key) {
    std::string path = a.RequiredText(key);
    SceneObject* o = a.context.Require(path);
    if (!o) a.Fail(key, "no object \"" + path + "\" in the scene");
    return o;
}

namespace {

// "Player": the player prefab standing on the position, facing the rotation's yaw; a root named
// "Player". No parameters.
SceneObject* PlayerPrefab(PrefabArgs& a) {
    if (a.parent) a.Fail("parent", "the player is a root object");
    if (a.name != kPlayerName) a.Fail("name", "the player object is found by the name \"Player\"");
    // The player's interface takes its texts from the level manager's table when there is one.
    a.context.Require(kLevelManagerName);
    PlayerHandles h = BuildPlayer(a.scene, a.position + Vector3{0, PlayerPoints::StandingCentre, 0}, a.rotation.y);
    a.context.Publish(a.path, h);
    return h.player;
}

// "LevelManager": the root "LevelManager" with the level's texts and the death sequence.
//   `playerRespawn`, `enemyRespawn`  object paths (required): the floor where a respawn puts the
//                                    player (facing as the object does) and the clown
//   `pointDrop`                      object path of where a death drops the carried items (the
//                                    player's own drop point, just ahead of it)
//   `gameOverScene`                  the scene a final death loads ("GameOver")
// The death sequence needs the player; it is built once, by the first kind that asks for it (the
// clown kills through it) or by this entry's link.
SceneObject* LevelManagerPrefab(PrefabArgs& a) {
    if (a.parent) Refuse(a, "the level manager is a root object");
    if (a.name != kLevelManagerName) Refuse(a, "the level manager is found by the name \"" + std::string(kLevelManagerName) + "\"");
    SceneObject* playerRespawn = PointParam(a, "playerRespawn");
    SceneObject* enemyRespawn = PointParam(a, "enemyRespawn");
    SceneObject* pointDrop = a.Has("pointDrop") ? PointParam(a, "pointDrop") : nullptr;
    std::string gameOverScene = a.Text("gameOverScene", kGameOverSceneName);
    if (gameOverScene.empty()) a.Fail("gameOverScene", "must not be empty");
    SceneObject* lm = CreateLevelManager(a.scene);
    lm->transform().SetLocalPosition(a.position);

    BuildContext& c = a.context;
    const std::string lacking = Lacking(a, "\"Player\" entry to respawn");
    c.Provide<LevelManagerHandles>(a.path, [&c, playerRespawn, enemyRespawn, pointDrop, gameOverScene, lacking] {
        PlayerHandles& player = Present(FindPlayer(c), lacking);
        LevelManagerSetup setup;
        setup.enemyRespawn = enemyRespawn->transform().position();
        setup.gameOverScene = gameOverScene;
        LevelManagerHandles h = BuildLevelManager(c.scene, player, setup);
        // The level's own places rather than where the player stands when it is built. The
        // layout marks the floor the player is put back on; the player object is its capsule's
        // centre, which a respawn moves there.
        SceneObject* centre = c.scene.CreateObject("PlayerCentre", playerRespawn);
        centre->transform().SetLocalPosition({0, PlayerPoints::StandingCentre, 0});
        h.dethRespawn->playerRespawn = centre;
        h.dethRespawn->enemyRespawn = enemyRespawn;
        if (pointDrop) {
            h.dethRespawn->pointDrop = pointDrop;
            h.dethRespawn->playerPointDrop = pointDrop;
        }
        return h;
    });
    // A level without a clown still dies in its pits.
    c.Link([&c] { FindDeath(c); });
    return lm;
}

// "Clown": the clown, named "Clown"; `startPoint` 0 to 15 (0). Its patrol is the entry's field
// `Enemy.pointsWalk`. It chases the player and kills through the level manager's death sequence.
SceneObject* ClownPrefab(PrefabArgs& a) {
    if (a.name != kClownName) Refuse(a, "the clown is named \"Clown\"");
    const int start = a.Whole("startPoint", 0);
    if (start < 0 || start > 15) a.Fail("startPoint", "the clown's waypoints are 0 to 15");
    const float yaw = Yaw(a);
    BuildContext& c = a.context;
    const PlayerHandles& p = NeedPlayer(a, c);
    LevelManagerHandles* death = &Present(FindDeath(c), Lacking(a, "\"LevelManager\" entry (the clown kills through the death sequence)"));

    // What the clown chases: a point at the standing player's feet.
    SceneObject* target = a.scene.CreateObject("ClownTarget", p.player);
    target->transform().SetLocalPosition({0, PlayerPoints::StandingPose, 0});

    ClownSetup setup;
    setup.position = a.parent ? a.parent->transform().TransformPoint(a.position) : a.position;
    setup.yaw = yaw + (a.parent ? a.parent->transform().eulerAngles().y : 0.0f);
    setup.parent = a.parent;
    setup.startPoint = start;
    setup.target = target;
    setup.targetHead = p.camera;
    setup.playerItemCamera = p.camera ? p.camera->GetComponent<Camera>() : nullptr;
    setup.canvasDisable = {p.canvas};
    setup.dethRespawn = death->dethRespawn;
    setup.healthManager = death->healthManager;
    setup.dethCanvas = death->dethCanvas;
    GiveClownItsVoice(p, setup);
    ClownHandles h = BuildClown(a.scene, setup);
    ArmAgainstClown(p, h);
    MuteInShop(p, h.attackMusic);
    c.Publish(a.path, h);
    c.Link([h, death, interact = p.buttonInteract] {
        death->dethRespawn->enemy = h.enemy;
        death->dethRespawn->head = h.head;
        death->dethRespawn->attackMusic = h.attackMusic;
        if (death->killCloseUp) death->killCloseUp->clown = h.clown;
        interact->enemy = h.enemy;
    });
    return h.clown;
}

// "LevelStart": the root "LevelStart" in front of the player's start: the television and
// introduction, the clock, the difficulty and the escape button.
//   `tvDistance` 3     how far ahead of the player the television stands
//   `clownAppears` true  the clown is hidden during the introduction and shown when it ends;
//                      false leaves it as the layout has it (a dormant clown stays hidden)
SceneObject* LevelStartPrefab(PrefabArgs& a) {
    const float distance = a.Number("tvDistance", 3);
    const bool clownAppears = a.Flag("clownAppears", true);
    if (!(distance > 0.5f)) a.Fail("tvDistance", "must be more than 0.5");
    if (a.parent || a.name != kLevelStartName) Refuse(a, "the introduction is the root object \"LevelStart\"");
    // It stands where the player starts; a transform of its own would be ignored, so none is taken.
    if (a.position != Vector3{} || a.rotation != Vector3{} || a.scale != Vector3{1, 1, 1})
        Refuse(a, "is built in front of the player's start and takes no position, rotation or scale");
    BuildContext& c = a.context;
    const PlayerHandles& p = NeedPlayer(a, c);
    ClownHandles* clown = FindClown(c);
    LevelStartHandles h = BuildLevelStart(a.scene, p, clown ? clown->enemy : nullptr, clownAppears, distance);
    c.Publish(a.path, h);
    c.Link([&c, h, enemy = clown ? clown->enemy : nullptr] {
        if (LevelManagerHandles* death = FindDeath(c)) {
            death->dethRespawn->startLevel = h.startLevel;
            death->dethRespawn->sceneMusic = h.music;
        }
        if (enemy) enemy->sceneMusic = h.music;
        if (PlayerHandles* p = FindPlayer(c)) MuteInShop(*p, h.music->GetComponent<AudioSource>());
    });
    return a.scene.FindByPath(kLevelStartName);
}

// Ties a door to the player, the clown and the difficulty once they exist.
void LinkDoor(BuildContext& c, const PrefabArgs& a, Door* door) {
    c.Link([&c, door, lacking = Lacking(a, "\"Player\" entry")] {
        PlayerHandles& p = Present(FindPlayer(c), lacking);
        ClownHandles* clown = FindClown(c);
        LevelStartHandles* start = FindStart(c);
        door->controller = p.controller;
        door->enemy = clown ? clown->enemy : nullptr;
        door->loadDifficulty = start ? start->loadDifficulty : nullptr;
    });
}

// "Door": a door in an upright, unscaled doorway; the leaf swings towards local +z.
//   `kind`             Plain, White, Red, Green, Yellow, GreenCard, YellowCard, RedCard, Grate,
//                      OldGrate or Password (required)
//   `noisy` true, `leftOpenByClown` false, `powered` true, `openGlow` false
// A respawn shuts the level's first white door again.
SceneObject* DoorPrefab(PrefabArgs& a) {
    DoorSetup d;
    const std::string kind = a.RequiredText("kind");
    if (!DoorKindByName(kind, d.kind)) {
        std::string names;
        for (const NamedKind& k : kDoorKinds) names += std::string(names.empty() ? "" : ", ") + k.name;
        a.Fail("kind", "unknown door kind \"" + kind + "\" (one of " + names + ")");
    }
    d.name = a.name;
    d.position = a.position;
    d.yaw = Yaw(a);
    d.noisy = a.Flag("noisy", true);
    d.leftOpenByClown = a.Flag("leftOpenByClown", false);
    d.powered = a.Flag("powered", true);
    d.openGlow = a.Flag("openGlow", false);
    DoorHandles h = BuildDoor(a.scene, d, DoorLinks{}, a.parent);
    BuildContext& c = a.context;
    LinkDoor(c, a, h.door);
    if (d.kind == DoorKind::White)
        c.Link([&c, door = h.door] {
            LevelManagerHandles* death = FindDeath(c);
            if (death && !death->dethRespawn->whiteDoor) death->dethRespawn->whiteDoor = door;
        });
    return h.root;
}

// "MetalDoor": the reinforced door the clown breaks; its clown side is local +z. The clown bashes
// the level's first one.
SceneObject* MetalDoorPrefab(PrefabArgs& a) {
    MetalDoorHandles h = BuildMetalDoor(a.scene, a.name, a.position, Yaw(a), DoorLinks{}, a.parent);
    BuildContext& c = a.context;
    LinkDoor(c, a, h.door.door);
    c.Link([&c, h] {
        ClownHandles* clown = FindClown(c);
        if (!clown) return;
        h.watcher->enemy = clown->enemy;
        if (!clown->enemy->hackDoor) clown->enemy->hackDoor = h.hackDoor;
    });
    return h.door.root;
}

// "HiddenLocker": a walk-in locker whose door stands in a doorway, its cabinet behind (-z).
SceneObject* HiddenLockerPrefab(PrefabArgs& a) {
    LockerHandles h = BuildHiddenLocker(a.scene, a.name, a.position, Yaw(a), DoorLinks{}, a.parent);
    LinkDoor(a.context, a, h.door.door);
    return h.door.root;
}

// "Bed", "Locker": places to hide in, on the floor at the position. The level's first one builds
// the hiding interface on the player's, which every one of them shares.
template <BadHide* (*Build)(Scene&, const HidingHandles&, Vector3, float, SceneObject*)>
SceneObject* HidePrefab(PrefabArgs& a) {
    const float yaw = WorldYaw(a);
    BuildContext& c = a.context;
    const PlayerHandles& p = NeedPlayer(a, c);
    HidingHandles& hiding = c.Shared<HidingHandles>("hiding interface", [&] {
        HidingHandles h = BuildHidingInterface(a.scene, p, nullptr);
        // The hide buttons refuse while the clown sees the player.
        c.Link([&c, h] {
            ClownHandles* clown = FindClown(c);
            h.bedButton->enemy = clown ? clown->enemy : nullptr;
            h.lockerButton->enemy = clown ? clown->enemy : nullptr;
        });
        return h;
    });
    const Vector3 floor = WorldPosition(a, a.position);
    SceneObject* root = &Build(a.scene, hiding, floor, yaw, a.parent)->object();
    root->name = a.name;
    return root;
}

// "EscapeHook": `size` [x, y, z] (2, 2.2, 1): walking in shows the introduction's escape button
// (a stand-in for the main door's exit).
SceneObject* EscapeHookPrefab(PrefabArgs& a) {
    const Vector3 standIn{2, 2.2f, 1};
    // Neither the aim nor the clown's rays stop at it.
    SceneObject* root = TriggerBox(a, BoxSize(a, &standIn), Layers::IgnoreRaycast);
    auto* hook = root->AddComponent<EscapeHook>();
    LinkEscape(a, [hook](EscapeButton* escape, SceneObject* button) {
        hook->escape = escape;
        hook->escapeButton = button;
    });
    return root;
}

// "HintTarget": where the held `item` is used; the hint marker points here once the player has
// unlocked that item's hint. One per item; the level's hint table ("HintCreator") collects them.
SceneObject* HintTargetPrefab(PrefabArgs& a) {
    constexpr const char* kHintTableName = "HintCreator";
    const std::string item = a.RequiredText("item");
    if (!Items::IsHeld(item)) a.Fail("item", "\"" + item + "\" is no item a hand holds");
    const PlayerHandles& p = NeedPlayer(a, a.context);
    SceneObject* table = a.scene.FindByPath(kHintTableName);
    if (!table) {
        table = a.scene.CreateObject(kHintTableName);
        table->AddComponent<HintCreator>()->hintPosition = p.hintPosition;
    }
    auto* hints = table->GetComponent<HintCreator>();
    for (const std::string& k : hints->keys)
        if (k == item) a.Fail("item", "\"" + item + "\" has a hint target already");
    SceneObject* root = a.MakeRoot();
    hints->keys.push_back(item);
    hints->positions.push_back(root);
    return root;
}

// "KillVolume": a trigger box standing on the position; `size` [x, y, z], `dropPoint` (world
// position, where swallowed items come back, a child "DropItemPoint"). Walking in is a death of
// the level's death sequence; a scene without one logs that the volume kills nobody.
SceneObject* KillVolumePrefab(PrefabArgs& a) {
    const Vector3 size = BoxSize(a);
    if (!a.Has("dropPoint")) a.Fail("dropPoint", "missing (where swallowed items come back)");
    Vector3 drop = a.Vector("dropPoint", {});
    SceneObject* root = TriggerBox(a, size, Layers::Default);
    SceneObject* point = a.scene.CreateObject("DropItemPoint", root);
    point->transform().SetPosition(drop);

    BuildContext& c = a.context;
    c.Link([&c, root, point, path = a.path] {
        LevelManagerHandles* death = FindDeath(c);
        PlayerHandles* p = FindPlayer(c);
        if (!death || !p) {
            c.scene.engine().log().Warning("Level \"" + c.scene.name() + "\": kill volume \"" + path +
                                           "\" has no death sequence to call (no \"LevelManager\" or \"Player\"); it kills nobody");
            return;
        }
        auto fall = c.Shared<std::shared_ptr<AudioClip>>("fall sound", [&c] {
            auto clip = AudioClip::Noise("DeathFall", 0.8f, 57, 0.8f);
            AudioSystem::Of(c.scene.engine()).AddClip(clip);
            return clip;
        });
        auto* kill = root->AddComponent<TriggerDeth>();
        kill->dethRespawn = death->dethRespawn;
        kill->dropItemPoint = point;
        kill->soundDeth = fall;
        kill->healthManager = death->healthManager;
        kill->inventor = p->inventor;
        kill->mainCanvas = p->canvas;
    });
    return root;
}

// "HidingZone": a trigger box standing on the position on the hiding layer; `size` [x, y, z].
// A player standing in it counts as hidden (as inside a walk-in locker).
SceneObject* HidingZonePrefab(PrefabArgs& a) {
    return TriggerBox(a, BoxSize(a), Layers::Hiding);
}

// "GiftPresent": what a gift box opened by the player gives; its `GiftPresent` fields name the
// gift templates, the trap, the screamer and the burst effect. It sounds from the player and is
// the one the player's pick-up button opens boxes with.
SceneObject* GiftPresentPrefab(PrefabArgs& a) {
    SceneObject* root = a.MakeRoot();
    auto* gifts = root->AddComponent<GiftPresent>();
    auto burst = AudioClip::Noise("GiftBurst", 0.3f, 71, 0.6f);
    AudioSystem::Of(a.scene.engine()).AddClip(burst);
    gifts->sound = burst;
    BuildContext& c = a.context;
    c.Link([&c, gifts, lacking = Lacking(a, "\"Player\" entry")] {
        PlayerHandles& p = Present(FindPlayer(c), lacking);
        gifts->audioSource = p.playerAudio;
        p.buttonInteract->giftPresent = gifts;
    });
    return root;
}

}  // namespace

void LinkDoorToLevel(BuildContext& c, const PrefabArgs& a, Door* door) { LinkDoor(c, a, door); }
float UprightYaw(const PrefabArgs& a) { return Yaw(a); }

bool DoorKindByName(const std::string& name, DoorKind& kind) {
    for (const NamedKind& k : kDoorKinds)
        if (name == k.name) {
            kind = k.kind;
            return true;
        }
    return false;
}

void RegisterGameplayPrefabs(PrefabRegistry& r) {
    r.Register("Player", PlayerPrefab);
    r.Register("LevelManager", LevelManagerPrefab);
    r.Register("Clown", ClownPrefab);
    r.Register("LevelStart", LevelStartPrefab);
    r.Register("Door", DoorPrefab);
    r.Register("MetalDoor", MetalDoorPrefab);
    r.Register("HiddenLocker", HiddenLockerPrefab);
    r.Register("Bed", HidePrefab<BuildBed>);
    r.Register("Locker", HidePrefab<BuildLocker>);
    r.Register("EscapeHook", EscapeHookPrefab);
    r.Register("HintTarget", HintTargetPrefab);
    r.Register("KillVolume", KillVolumePrefab);
    r.Register("HidingZone", HidingZonePrefab);
    r.Register("GiftPresent", GiftPresentPrefab);
}

}  // namespace game
