#pragma once
// Layout kinds of the locks: padlocked doors, the code door, the wall clock, drawers and shelves.
// The first of them in a scene builds the player's side of every lock once (BuildLockPanels);
// each builder's comment in LockKinds.cpp documents its kind, docs/levels.md lists them.

namespace game {

class PrefabRegistry;

void RegisterLockPrefabs(PrefabRegistry& registry);

}  // namespace game
