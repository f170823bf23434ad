#pragma once
// Layout kinds of the attic ritual and the clown's defeat: the ritual itself, burnable objects,
// the paper mask, the secret hand and the defeat volume in the ritual's fire. Each builder's
// comment in RitualKinds.cpp documents its kind; docs/levels.md lists them all.
namespace game {

class PrefabRegistry;

void RegisterRitualKinds(PrefabRegistry& registry);

}  // namespace game
