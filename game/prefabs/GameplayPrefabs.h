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
#include "game/prefabs/LayoutFinds.h"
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

}  // namespace game
