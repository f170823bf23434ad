#pragma once
// Layout kinds of the machines on the mains and the elevator: "PowerBox" (the mains box, wired to
// the player, the clown and the death sequence), "Elevator" (the cabin's sliding doors, a way out)
// and "ElevatorBox" (its fuse box). Each builder's comment in PowerPrefabs.cpp documents its kind;
// docs/levels.md lists them all.
namespace game {

class PrefabRegistry;

void RegisterPowerPrefabs(PrefabRegistry& registry);

}  // namespace game
