#pragma once
// Prefab kinds that make a layout playable: the player, the level manager, the clown, the
// introduction, doors of every kind, the metal door, the walk-in locker, beds and lockers to hide
// in, kill volumes and the escape hook. Each builder's comment in GameplayPrefabs.cpp documents
// its kind; docs/levels.md lists them all.
//
// Every kind wires itself: what it needs while it builds it asks the build for (by the names the
// game fixes: "Player", "LevelManager", "Clown", "LevelStart"), and what it ties to other objects
// it does in a link that runs once every object of the scene exists. The order of entries, and
// of files, does not matter.
#include <string>

#include "game/framework/GameTypes.h"
#include "game/prefabs/DoorPrefabs.h"
#include "game/prefabs/PrefabRegistry.h"

namespace game {

class BuildContext;
class Door;
class PrefabArgs;
class PrefabRegistry;
struct ClownHandles;
struct LevelManagerHandles;
struct LevelStartHandles;
struct PlayerHandles;

// Ties a door that another kind built to the player, the clown and the difficulty, as "Door" does.
void LinkDoorToLevel(BuildContext& context, const PrefabArgs& args, Door* door);
// The yaw of an entry that turns about the vertical only and keeps its own size; refuses others.
float UprightYaw(const PrefabArgs& args);

// The names the "Door" kind accepts, and the kind each stands for.
bool DoorKindByName(const std::string& name, DoorKind& kind);

void RegisterGameplayPrefabs(PrefabRegistry& registry);

// For the builders of every kind. The objects the game finds by name, wherever their entries
// stand; nullptr when the scene has none.
PlayerHandles* FindPlayer(BuildContext& c);
ClownHandles* FindClown(BuildContext& c);
LevelManagerHandles* FindDeath(BuildContext& c);
LevelStartHandles* FindStart(BuildContext& c);
// What `a` says, while it builds or in a link, when the scene lacks what it cannot do without.
std::string Lacking(const PrefabArgs& a, const std::string& what);
template <class T>
T& Present(T* found, const std::string& lacking) {
    if (!found) throw LayoutError(lacking);
    return *found;
}
PlayerHandles& NeedPlayer(const PrefabArgs& a, BuildContext& c);
// Doors, lockers, beds and machines turn about the vertical only; a tilted one would be a typo
// that leaves a doorway open or a box on its side.
float Yaw(const PrefabArgs& a);
// The `size` [x, y, z] of a box; required when there is no fallback.
Vector3 BoxSize(PrefabArgs& a, const Vector3* fallback = nullptr);
// The entry's position and heading in the world, for builders that place what they make there.
Vector3 WorldPosition(const PrefabArgs& a, Vector3 local);
float WorldYaw(const PrefabArgs& a);
// Takes an object a builder made at the root of the scene as the entry's own: named as the entry,
// under its parent, where it stands in the world.
SceneObject* Adopt(const PrefabArgs& a, SceneObject* made);

}  // namespace game
