#include "game/prefabs/LockKinds.h"

#include "engine/core/Reflection.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"
#include "game/prefabs/BuildContext.h"
#include "game/prefabs/GameplayPrefabs.h"
#include "game/prefabs/ItemPrefabs.h"
#include "game/prefabs/LevelManagerPrefab.h"
#include "game/prefabs/LockPrefabs.h"
#include "game/prefabs/PlayerPrefab.h"
#include "game/prefabs/PrefabRegistry.h"

namespace game {

namespace {

// The player's side of every lock, built once per scene by the first lock that needs it. Game time
// freezes and resumes through the level manager's clock when the level has one.
LockPanels& Panels(PrefabArgs& a) {
    BuildContext& c = a.context;
    return c.Shared<LockPanels>("lock panels", [&] {
        PlayerHandles* player = c.Find<PlayerHandles>("Player");
        if (!player) throw LayoutError("object \"" + a.path + "\" (" + a.kind + "): the scene has no \"Player\" entry");
        LevelManagerHandles* level = c.Find<LevelManagerHandles>(kLevelManagerName);
        return BuildLockPanels(a.scene, *player, level ? level->configTime : nullptr);
    });
}

Vector3 World(const PrefabArgs& a, Vector3 local) {
    return a.parent ? a.parent->transform().TransformPoint(local) : local;
}
float WorldYaw(const PrefabArgs& a, float yaw) { return yaw + (a.parent ? a.parent->transform().eulerAngles().y : 0.0f); }

// `notes`: a list of {"position": [x, y, z], "yaw": degrees}, in the parent's space as the entry is.
std::vector<std::pair<Vector3, float>> Notes(PrefabArgs& a) {
    const Json& list = a.Raw("notes");
    const std::string shape = "a list of {\"position\": [x, y, z], \"yaw\": degrees}";
    if (list.is_null()) a.Fail("notes", "missing (" + shape + ")");
    if (!list.is_array() || list.empty()) a.Fail("notes", "must be " + shape);
    std::vector<std::pair<Vector3, float>> out;
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& n = list[i];
        const std::string which = "note " + std::to_string(i) + ": ";
        if (!n.is_object() || !n.contains("position")) a.Fail("notes", which + "must be {\"position\": [x, y, z], \"yaw\": degrees}");
        for (const auto& [key, value] : n.items())
            if (key != "position" && key != "yaw") a.Fail("notes", which + "unknown key \"" + key + "\"");
        Vector3 position{};
        float yaw = 0;
        try {
            detail::Codec<Vector3>::Write(position, n.at("position"), nullptr);
            if (n.contains("yaw")) detail::Codec<float>::Write(yaw, n.at("yaw"), nullptr);
        } catch (const FieldError& e) {
            a.Fail("notes", which + e.what());
        }
        out.emplace_back(World(a, position), WorldYaw(a, yaw));
    }
    return out;
}

DoorSetup Doorway(PrefabArgs& a) {
    DoorSetup d;
    d.name = a.name;
    d.position = a.position;
    d.yaw = UprightYaw(a);
    d.noisy = a.Flag("noisy", true);
    d.leftOpenByClown = a.Flag("leftOpenByClown", false);
    return d;
}

// "PadlockDoor": a plain door locked by a padlock on its handle side, which comes off when picked
// at its secret position or shot; the door is unlocked then. The leaf swings towards local +z.
//   `noisy` true, `leftOpenByClown` false
SceneObject* PadlockDoorPrefab(PrefabArgs& a) {
    DoorSetup d = Doorway(a);
    LockPanels& panels = Panels(a);
    DoorHandles h = BuildDoor(a.scene, d, DoorLinks{}, a.parent);
    BuildPadlock(a.scene, panels, h);
    LinkDoorToLevel(a.context, a, h.door);
    return h.root;
}

// "CodeDoor": a door opened by the code typed on its keypad; the code panel is on the wall beside
// it on the side the player comes from (local -z), the leaf swings towards +z.
//   `notes`  where the code may be written (required; two in the house): positions and yaws
//   `noisy` true, `leftOpenByClown` false
SceneObject* CodeDoorPrefab(PrefabArgs& a) {
    DoorSetup d = Doorway(a);
    auto notes = Notes(a);
    LockPanels& panels = Panels(a);
    CodeDoorHandles h = BuildCodeDoor(a.scene, panels, d, DoorLinks{}, notes, a.parent);
    LinkDoorToLevel(a.context, a, h.door.door);
    return h.door.root;
}

// "WallClock": a clock hung on the wall behind it (local -z), opened by setting its hands to the
// time written on one of its notes.
//   `notes`  where the time may be written (required; three in the house): positions and yaws
//   `holds`  a catalogue item hidden in its compartment (none): it can be seen and taken only once
//            the face is open
SceneObject* WallClockPrefab(PrefabArgs& a) {
    const float yaw = WorldYaw(a, UprightYaw(a));
    auto notes = Notes(a);
    const std::string holds = a.Text("holds", "");
    if (!holds.empty() && !FindItemLook(holds)) a.Fail("holds", "\"" + holds + "\" is not in the item catalogue");
    WallClockHandles h = BuildWallClock(a.scene, Panels(a), a.name, World(a, a.position), yaw, notes, a.parent);
    if (!holds.empty()) {
        SceneObject* item = BuildPickup(a.scene, holds, h.compartment->transform().position(), h.compartment);
        // It stays put in the case, and its collider keeps behind the clock's own, which the aim
        // finds first while the face is shut.
        item->GetComponent<Rigidbody>()->isKinematic = true;
        item->transform().SetLocalPosition({});
        item->transform().SetLocalRotation(Quaternion::Euler(90, 0, 0));
        item->GetComponent<BoxCollider>()->size = {0.2f, 0.04f, 0.2f};
    }
    return h.root;
}

// "Polka": a chest with a drawer sliding out towards local -z, or a cupboard whose shelf door
// swings open; its "PointInPolka0".. children (under "Drawer" or "Shelf") are candidate spots for
// an ObjectSpawner, and what is placed there moves with the drawer.
//   `kind`   "Drawer" (default) or "Shelf"
//   `spots`  1 to 3 (2)
SceneObject* PolkaPrefab(PrefabArgs& a) {
    PolkaSetup setup;
    setup.name = a.name;
    const std::string kind = a.Text("kind", "Drawer");
    if (kind == "Shelf") setup.kind = PolkaKind::Shelf;
    else if (kind != "Drawer") a.Fail("kind", "unknown kind \"" + kind + "\" (Drawer or Shelf)");
    setup.spots = a.Whole("spots", 2);
    if (setup.spots < 1 || setup.spots > 3) a.Fail("spots", "a drawer or shelf holds 1 to 3 spots");
    setup.yaw = WorldYaw(a, UprightYaw(a));
    setup.position = World(a, a.position);
    return BuildPolka(a.scene, Panels(a), setup, a.parent).root;
}

}  // namespace

void RegisterLockPrefabs(PrefabRegistry& r) {
    r.Register("PadlockDoor", PadlockDoorPrefab);
    r.Register("CodeDoor", CodeDoorPrefab);
    r.Register("WallClock", WallClockPrefab);
    r.Register("Polka", PolkaPrefab);
}

}  // namespace game
