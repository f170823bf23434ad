#include "game/prefabs/GameplayPrefabs.h"

#include <map>

#include "engine/audio/Audio.h"
#include "engine/physics/Colliders.h"
#include "game/death/DethRespawn.h"
#include "game/death/TriggerDeth.h"
#include "game/enemy/Enemy.h"
#include "game/flow/FlowScenes.h"
#include "game/flow/LoadDifficulty.h"
#include "game/death/HealthManager.h"
#include "game/flow/EscapeButton.h"
#include "game/flow/StartLevel.h"
#include "game/interaction/BadButton.h"
#include "game/interaction/BadHide.h"
#include "game/interaction/Inventor.h"
#include "game/player/MobileFirstPersonController.h"
#include "game/interaction/ButtonInteract.h"
#include "game/prefabs/ClownPrefab.h"
#include "game/prefabs/EscapeHook.h"
#include "game/world/HackDoor.h"
#include "game/prefabs/PrefabRegistry.h"
#include "game/world/CheckerMetalDoor.h"
#include "game/world/Door.h"

namespace game {

namespace {

std::map<Scene*, LevelParts>& Table() {
    static std::map<Scene*, LevelParts> table;
    return table;
}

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

[[noreturn]] void Refuse(const PrefabArgs& a, const std::string& what) {
    throw LayoutError("object \"" + a.path + "\" (" + a.kind + "): " + what);
}

LevelParts& NeedPlayer(PrefabArgs& a) {
    LevelParts& parts = LevelParts::Of(a.scene);
    if (!parts.hasPlayer) Refuse(a, "needs the \"Player\" entry before it");
    return parts;
}

// Doors, lockers and beds turn about the vertical only; a tilted one would be a typo that
// leaves a doorway open.
float Yaw(const PrefabArgs& a) {
    if (a.rotation.x != 0 || a.rotation.z != 0) Refuse(a, "turns about the vertical only (rotation [0, yaw, 0])");
    if (a.scale != Vector3{1, 1, 1}) Refuse(a, "is built at its own size (no scale)");
    return a.rotation.y;
}

DoorLinks Links(const LevelParts& parts) {
    return DoorLinks{parts.player.controller, parts.clown, parts.hasStart ? parts.start.loadDifficulty : nullptr};
}

SceneObject* PointParam(PrefabArgs& a, const std::string& key) {
    std::string path = a.RequiredText(key);
    SceneObject* o = a.scene.FindByPath(path);
    if (!o) a.Fail(key, "no object \"" + path + "\" in the scene (it comes before this entry)");
    return o;
}

// The death sequence on the LevelManager, once there is a player to respawn. The clown builds it
// before itself, since it kills through it; a level without a clown gets it in its finish step.
void EnsureDeathSequence(Scene& scene, LevelParts& parts) {
    if (parts.hasDeath || !parts.hasManager || !parts.hasPlayer) return;
    LevelManagerSetup setup;
    setup.enemyRespawn = parts.enemyRespawn->transform().position();
    setup.gameOverScene = parts.gameOverScene;
    parts.manager = BuildLevelManager(scene, parts.player, setup);
    parts.hasDeath = true;
    DethRespawn* death = parts.manager.dethRespawn;
    // The level's own places rather than where the player stands when it is built.
    death->playerRespawn = parts.playerRespawn;
    death->enemyRespawn = parts.enemyRespawn;
    death->pointDrop = parts.pointDrop;
    death->playerPointDrop = parts.pointDrop;
}

SceneObject* LevelManagerPrefab(PrefabArgs& a) {
    if (a.parent) Refuse(a, "the level manager is a root object");
    if (a.name != kLevelManagerName) Refuse(a, "the level manager is found by the name \"" + std::string(kLevelManagerName) + "\"");
    LevelParts& parts = LevelParts::Of(a.scene);
    // The player's interface takes its texts from the level manager's table when it is built.
    if (parts.hasPlayer) Refuse(a, "must come before the \"Player\" entry");
    parts.playerRespawn = PointParam(a, "playerRespawn");
    parts.enemyRespawn = PointParam(a, "enemyRespawn");
    parts.pointDrop = PointParam(a, "pointDrop");
    parts.gameOverScene = a.Text("gameOverScene", kGameOverSceneName);
    if (parts.gameOverScene.empty()) a.Fail("gameOverScene", "must not be empty");
    SceneObject* lm = CreateLevelManager(a.scene);
    lm->transform().SetLocalPosition(a.position);
    parts.hasManager = true;
    RememberPart(a.scene, lm);
    return lm;
}

SceneObject* LevelStartPrefab(PrefabArgs& a) {
    LevelParts& parts = NeedPlayer(a);
    if (parts.hasStart) Refuse(a, "a level has one introduction");
    const float distance = a.Number("tvDistance", 3);
    if (!(distance > 0.5f)) a.Fail("tvDistance", "must be more than 0.5");
    if (a.parent || a.name != "LevelStart") Refuse(a, "the introduction is the root object \"LevelStart\"");
    // It stands where the player starts; a transform of its own would be ignored, so none is taken.
    if (a.position != Vector3{} || a.rotation != Vector3{} || a.scale != Vector3{1, 1, 1})
        Refuse(a, "is built in front of the player's start and takes no position, rotation or scale");
    parts.start = BuildLevelStart(a.scene, parts.player, parts.clown, true, distance);
    parts.hasStart = true;
    SceneObject* root = a.scene.FindByPath("LevelStart");
    RememberPart(a.scene, root);
    return root;
}

SceneObject* ClownPrefab(PrefabArgs& a) {
    LevelParts& parts = NeedPlayer(a);
    if (a.name != "Clown") Refuse(a, "the clown is named \"Clown\"");
    if (parts.clown) Refuse(a, "a level has one clown");
    if (!parts.hasManager) Refuse(a, "needs the \"LevelManager\" entry before it (it kills through the death sequence)");
    if (parts.hasStart) Refuse(a, "must come before the \"LevelStart\" entry, which hides it during the introduction");
    const int start = a.Whole("startPoint", 0);
    if (start < 0 || start > 15) a.Fail("startPoint", "the clown's waypoints are 0 to 15");
    EnsureDeathSequence(a.scene, parts);
    const PlayerHandles& p = parts.player;

    // What the clown chases: a point at the standing player's feet.
    SceneObject* target = a.scene.CreateObject("ClownTarget", p.player);
    target->transform().SetLocalPosition({0, PlayerPoints::StandingPose, 0});

    ClownSetup setup;
    setup.position = a.parent ? a.parent->transform().TransformPoint(a.position) : a.position;
    setup.yaw = Yaw(a) + (a.parent ? a.parent->transform().eulerAngles().y : 0.0f);
    setup.parent = a.parent;
    setup.startPoint = start;
    setup.target = target;
    setup.targetHead = p.camera;
    setup.playerItemCamera = p.camera ? p.camera->GetComponent<Camera>() : nullptr;
    setup.canvasDisable = {p.canvas};
    setup.dethRespawn = parts.manager.dethRespawn;
    setup.healthManager = parts.manager.healthManager;
    setup.dethCanvas = parts.manager.dethCanvas;
    GiveClownItsVoice(p, setup);
    // Its patrol comes from the entry's Enemy.pointsWalk, set once every object exists.
    ClownHandles h = BuildClown(a.scene, setup);
    parts.clown = h.enemy;
    parts.clownHead = h.head;
    parts.manager.dethRespawn->enemy = h.enemy;
    parts.manager.dethRespawn->head = h.head;
    parts.manager.dethRespawn->attackMusic = h.attackMusic;
    p.buttonInteract->enemy = h.enemy;
    ArmAgainstClown(parts.player, h);
    RememberPart(a.scene, h.clown);
    return h.clown;
}

SceneObject* DoorPrefab(PrefabArgs& a) {
    LevelParts& parts = NeedPlayer(a);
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
    DoorHandles h = BuildDoor(a.scene, d, Links(parts), a.parent);
    parts.doors.push_back(h);
    // The respawn shuts the first white door again.
    if (d.kind == DoorKind::White && !parts.whiteDoor) parts.whiteDoor = h.door;
    RememberPart(a.scene, h.root);
    return h.root;
}

SceneObject* MetalDoorPrefab(PrefabArgs& a) {
    LevelParts& parts = NeedPlayer(a);
    MetalDoorHandles h = BuildMetalDoor(a.scene, a.name, a.position, Yaw(a), Links(parts), a.parent);
    parts.metalDoors.push_back(h);
    parts.doors.push_back(h.door);
    RememberPart(a.scene, h.door.root);
    return h.door.root;
}

SceneObject* HiddenLockerPrefab(PrefabArgs& a) {
    LevelParts& parts = NeedPlayer(a);
    LockerHandles h = BuildHiddenLocker(a.scene, a.name, a.position, Yaw(a), Links(parts), a.parent);
    parts.lockers.push_back(h);
    parts.doors.push_back(h.door);
    RememberPart(a.scene, h.door.root);
    return h.door.root;
}

template <BadHide* (*Build)(Scene&, const HidingHandles&, Vector3, float, SceneObject*)>
SceneObject* HidePrefab(PrefabArgs& a) {
    LevelParts& parts = NeedPlayer(a);
    const float yaw = Yaw(a) + (a.parent ? a.parent->transform().eulerAngles().y : 0.0f);
    if (!parts.hasHiding) {
        parts.hiding = BuildHidingInterface(a.scene, parts.player, parts.clown);
        parts.hasHiding = true;
    }
    const Vector3 floor = a.parent ? a.parent->transform().TransformPoint(a.position) : a.position;
    SceneObject* root = &Build(a.scene, parts.hiding, floor, yaw, a.parent)->object();
    root->name = a.name;
    RememberPart(a.scene, root);
    return root;
}

SceneObject* EscapeHookPrefab(PrefabArgs& a) {
    LevelParts& parts = LevelParts::Of(a.scene);
    if (!parts.hasStart) Refuse(a, "needs the \"LevelStart\" entry (the escape button) before it");
    Vector3 size = a.Vector("size", {2, 2.2f, 1});
    if (!(size.x > 0 && size.y > 0 && size.z > 0)) a.Fail("size", "every side must be above 0");
    SceneObject* root = a.MakeRoot();
    // Neither the aim nor the clown's rays stop at it.
    root->SetLayer(kIgnoreRaycastLayer);
    auto* box = root->AddComponent<BoxCollider>();
    box->size = size;
    box->center = {0, size.y / 2, 0};
    box->isTrigger = true;
    auto* hook = root->AddComponent<EscapeHook>();
    hook->escape = parts.start.escape;
    hook->escapeButton = parts.start.escapeButton;
    RememberPart(a.scene, root);
    return root;
}

std::shared_ptr<AudioClip> FallSound(Engine& engine) {
    AudioSystem& audio = AudioSystem::Of(engine);
    auto clip = AudioClip::Noise("FallDeath", 0.7f, 97, 0.85f);
    audio.AddClip(clip);
    return clip;
}

}  // namespace

LevelParts& LevelParts::Of(Scene& scene) {
    auto& table = Table();
    // Parts whose objects are gone belong to a scene that was dropped.
    for (auto it = table.begin(); it != table.end();) {
        SceneObject* anchor = it->second.anchor_.Get();
        if (it->second.anchored_ && (!anchor || &anchor->scene() != it->first)) it = table.erase(it);
        else ++it;
    }
    return table[&scene];
}

LevelParts* LevelParts::Find(Scene& scene) {
    LevelParts& parts = Of(scene);
    if (parts.anchored_) return &parts;
    Table().erase(&scene);
    return nullptr;
}

void LevelParts::Forget(Scene& scene) { Table().erase(&scene); }

void RememberPart(Scene& scene, SceneObject* o) {
    LevelParts& parts = LevelParts::Of(scene);
    if (!parts.anchored_ && o) {
        parts.anchor_ = o;
        parts.anchored_ = true;
    }
}

bool DoorKindByName(const std::string& name, DoorKind& kind) {
    for (const NamedKind& k : kDoorKinds)
        if (name == k.name) {
            kind = k.kind;
            return true;
        }
    return false;
}

void RegisterGameplayPrefabs(PrefabRegistry& r) {
    r.Register("LevelManager", LevelManagerPrefab);
    r.Register("Clown", ClownPrefab);
    r.Register("LevelStart", LevelStartPrefab);
    r.Register("Door", DoorPrefab);
    r.Register("MetalDoor", MetalDoorPrefab);
    r.Register("HiddenLocker", HiddenLockerPrefab);
    r.Register("Bed", HidePrefab<BuildBed>);
    r.Register("Locker", HidePrefab<BuildLocker>);
    r.Register("EscapeHook", EscapeHookPrefab);
}

namespace {

void WireLevel(Scene& scene, const std::vector<std::string>& killVolumes) {
    Engine& engine = scene.engine();
    const std::string where = "Level \"" + scene.name() + "\": ";
    LevelParts* found = LevelParts::Find(scene);
    if (!found || !found->hasPlayer) {
        engine.log().Error(where + "no \"Player\" entry; doors, deaths and hiding are left unwired");
        return;
    }
    LevelParts& parts = *found;
    const PlayerHandles& p = parts.player;

    // Everything that hears, sees or reports to the clown.
    const DoorLinks links = Links(parts);
    for (const DoorHandles& d : parts.doors) {
        d.door->enemy = links.enemy;
        d.door->controller = links.controller;
        d.door->loadDifficulty = links.loadDifficulty;
    }
    for (const MetalDoorHandles& m : parts.metalDoors) m.watcher->enemy = links.enemy;
    if (parts.hasHiding) {
        parts.hiding.bedButton->enemy = links.enemy;
        parts.hiding.lockerButton->enemy = links.enemy;
    }
    if (p.buttonInteract) p.buttonInteract->enemy = links.enemy;

    if (!parts.hasManager) {
        engine.log().Error(where + "no \"LevelManager\" entry; the player cannot die or respawn");
        return;
    }
    EnsureDeathSequence(scene, parts);
    DethRespawn* death = parts.manager.dethRespawn;
    death->enemy = parts.clown;
    death->head = parts.clownHead;
    death->whiteDoor = parts.whiteDoor;
    if (parts.hasStart) {
        death->startLevel = parts.start.startLevel;
        death->sceneMusic = parts.start.music;
        if (parts.clown) parts.clown->sceneMusic = parts.start.music;
    }
    // The clown bashes the level's reinforced door.
    if (parts.clown && !parts.metalDoors.empty()) parts.clown->hackDoor = parts.metalDoors.front().hackDoor;

    std::shared_ptr<AudioClip> fall;
    for (const std::string& path : killVolumes) {
        SceneObject* volume = scene.FindByPath(path);
        SceneObject* drop = volume ? scene.FindByPath(path + "/DropItemPoint") : nullptr;
        if (!volume || !drop) {
            engine.log().Error(where + "kill volume \"" + path + "\" " + (volume ? "has no DropItemPoint" : "is not in the scene") +
                               "; it kills nobody");
            continue;
        }
        if (!fall) fall = FallSound(engine);
        auto* kill = volume->GetComponent<TriggerDeth>();
        if (!kill) kill = volume->AddComponent<TriggerDeth>();
        kill->dethRespawn = death;
        kill->dropItemPoint = drop;
        kill->soundDeth = fall;
        kill->healthManager = parts.manager.healthManager;
        kill->inventor = p.inventor;
        kill->mainCanvas = p.canvas;
    }
}

}  // namespace

void FinishGameplayLevel(Scene& scene, const std::vector<std::string>& killVolumes) {
    WireLevel(scene, killVolumes);
    LevelParts::Forget(scene);
}

}  // namespace game
