#pragma once
// Layout kinds of the small threats and set pieces: spiders, the rat, bear traps, the glue puddle
// template, the ghost, the watching head and the scream and wolf triggers. Each builder's comment
// in CreatureKinds.cpp documents its kind; docs/levels.md lists them all.
namespace game {

class PrefabRegistry;

void RegisterCreatureKinds(PrefabRegistry& registry);

}  // namespace game
