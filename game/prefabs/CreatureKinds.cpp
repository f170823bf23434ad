#include "game/prefabs/CreatureKinds.h"

#include "game/enemy/GhostScreamer.h"
#include "game/enemy/ScreamerHeadRotate.h"
#include "game/enemy/ScreamerWolfTrigger.h"
#include "game/prefabs/BuildContext.h"
#include "game/prefabs/CreaturePrefabs.h"
#include "game/prefabs/GameplayPrefabs.h"
#include "game/prefabs/LevelManagerPrefab.h"
#include "game/prefabs/PlayerPrefab.h"
#include "game/world/Door.h"

namespace game {

namespace {

// A creature's loop: `points`, offsets from the entry's position in the parent's space, at least
// two, as world positions.
std::vector<Vector3> LoopPoints(PrefabArgs& a) {
    std::vector<Vector3> points = a.Vectors("points");
    if (points.size() < 2) a.Fail("points", "needs at least two points to walk between");
    for (Vector3& p : points) p = WorldPosition(a, a.position + p);
    return points;
}

// The loop's points are the creature's siblings, named after it: they must not move with it.
void AdoptPoints(const PrefabArgs& a, const std::vector<SceneObject*>& points) {
    for (size_t i = 0; i < points.size(); ++i) {
        points[i]->name = a.name + "Point" + std::to_string(i);
        if (a.parent) points[i]->SetParent(a.parent, true);
    }
}

float Speed(PrefabArgs& a, float fallback) {
    const float speed = a.Number("speed", fallback);
    if (!(speed > 0)) a.Fail("speed", "must be above 0");
    return speed;
}

// "Spider": a spider walking a loop on a floor, wall or ceiling.
//   `points` (required)  two or more offsets [x, y, z] from the position, in the parent's space
//   `up` [0, 1, 0]       the surface's normal (a wall's or the ceiling's)
//   `speed` 0.6
// The spray kills it and the body stays; the shotgun destroys it.
SceneObject* SpiderKind(PrefabArgs& a) {
    const std::vector<Vector3> points = LoopPoints(a);
    const Vector3 up = a.Vector("up", {0, 1, 0});
    if (up.Magnitude() < 0.5f) a.Fail("up", "must point away from the surface");
    SpiderHandles h = BuildSpider(a.scene, points, up.Normalized(), Speed(a, 0.6f));
    AdoptPoints(a, h.points);
    return Adopt(a, h.spider);
}

// "Rat": a rat running a loop on the floor; cheese dropped near it draws it, and it eats.
//   `points` (required)  two or more offsets [x, y, z] from the position, in the parent's space
//   `speed` 1.5, `reach` 3  how near dropped cheese must land
SceneObject* RatKind(PrefabArgs& a) {
    const std::vector<Vector3> points = LoopPoints(a);
    const float speed = Speed(a, 1.5f);
    const float reach = a.Number("reach", 3);
    if (!(reach > 0)) a.Fail("reach", "must be above 0");
    RatHandles h = BuildRat(a.scene, points, speed, reach);
    AdoptPoints(a, h.points);
    return Adopt(a, h.rat);
}

// "BearTrap": a bear trap open on the floor at the position. The level's first one builds the
// trap button and the caught overlay on the player's interface and hands them to the death
// sequence, which every trap takes them from. No parameters.
SceneObject* BearTrapKind(PrefabArgs& a) {
    BuildContext& c = a.context;
    SceneObject* trap = Adopt(a, BuildTrap(a.scene, WorldPosition(a, a.position), WorldYaw(a)).trap);
    c.Link([&c, lacking = Lacking(a, "\"Player\" and \"LevelManager\" entries (the trap holds the player through the death sequence)")] {
        PlayerHandles* p = FindPlayer(c);
        LevelManagerHandles* death = FindDeath(c);
        if (!p || !death) throw LayoutError(lacking);
        c.Shared<TrapInterfaceHandles>("trap interface", [&] { return BuildTrapInterface(c.scene, *p, *death->dethRespawn); });
    });
    return trap;
}

// "GluePuddle": the puddle the glue weapon copies where its shot lands, handed to the player's
// shoot button. The template itself lies far below the level; its position is not taken. No
// parameters.
SceneObject* GluePuddleKind(PrefabArgs& a) {
    if (a.position != Vector3{} || a.rotation != Vector3{} || a.scale != Vector3{1, 1, 1})
        a.Fail("position", "the template lies below the level and takes no position, rotation or scale");
    return Adopt(a, BuildGluePuddle(a.scene, NeedPlayer(a, a.context)));
}

// "Ghost": the ghost waiting behind a door at the position, facing local +z; it rushes out and
// screams when the door stands open.
//   `door` (required)  path of the door (a `Door` entry)
SceneObject* GhostKind(PrefabArgs& a) {
    const std::string path = a.RequiredText("door");
    SceneObject* o = a.context.Require(path);
    Door* door = o ? o->GetComponentInChildren<Door>(true) : nullptr;
    if (!door) a.Fail("door", o ? "\"" + path + "\" is not a door" : "no object \"" + path + "\" in the scene");
    return Adopt(a, &BuildGhostScreamer(a.scene, *door, WorldPosition(a, a.position), WorldYaw(a))->object());
}

// "WatchingHead": a head at the position that keeps turning to face the player.
//   `speed` 2  how fast it turns
SceneObject* WatchingHeadKind(PrefabArgs& a) {
    const float speed = Speed(a, 2);
    Yaw(a);
    return Adopt(a, &BuildWatchingHead(a.scene, WorldPosition(a, a.position), speed)->object());
}

// "ScreamTrigger": `size` [x, y, z] (required): a box standing on the position; the first time the
// player walks in, a scream.
SceneObject* ScreamTriggerKind(PrefabArgs& a) {
    const Vector3 size = BoxSize(a);
    SceneObject* trigger = BuildScreamTrigger(a.scene, WorldPosition(a, a.position + Vector3{0, size.y / 2, 0}), size);
    trigger->transform().SetRotation(Quaternion::Euler(0, WorldYaw(a), 0));
    return Adopt(a, trigger);
}

// "WolfTrigger": a box standing on the position; the first time the player walks in, wolf eyes
// light up in the dark.
//   `size` [x, y, z] (required)
//   `eyes` (required)  offset [x, y, z] of the eyes from the position, in the parent's space; they
//                      are the sibling "<name>Eyes"
SceneObject* WolfTriggerKind(PrefabArgs& a) {
    const Vector3 size = BoxSize(a);
    if (!a.Has("eyes")) a.Fail("eyes", "missing (where the eyes light up)");
    const Vector3 eyes = a.Vector("eyes", {});
    SceneObject* trigger =
        BuildWolfTrigger(a.scene, WorldPosition(a, a.position + Vector3{0, size.y / 2, 0}), size, WorldPosition(a, a.position + eyes));
    trigger->transform().SetRotation(Quaternion::Euler(0, WorldYaw(a), 0));
    SceneObject* shown = trigger->GetComponent<ScreamerWolfTrigger>()->Eyes();
    shown->name = a.name + "Eyes";
    if (a.parent) shown->SetParent(a.parent, true);
    return Adopt(a, trigger);
}

}  // namespace

void RegisterCreatureKinds(PrefabRegistry& r) {
    r.Register("Spider", SpiderKind);
    r.Register("Rat", RatKind);
    r.Register("BearTrap", BearTrapKind);
    r.Register("GluePuddle", GluePuddleKind);
    r.Register("Ghost", GhostKind);
    r.Register("WatchingHead", WatchingHeadKind);
    r.Register("ScreamTrigger", ScreamTriggerKind);
    r.Register("WolfTrigger", WolfTriggerKind);
}

}  // namespace game
