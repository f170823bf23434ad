#pragma once
// Layout kinds of the machines: the puzzle box, the game computer and its safe, the readable
// computer, notes, the projector and the subwoofer. Each builder's comment in MachineKinds.cpp
// documents its kind; docs/levels.md lists them all.
namespace game {

class PrefabRegistry;

void RegisterMachineKinds(PrefabRegistry& registry);

}  // namespace game
