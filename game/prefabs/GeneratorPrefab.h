#pragma once
// Layout kind "Generator": the basement generator, which takes the arm and petrol in either order
// and, started, powers the basement and the red card door. Its builder's comment in
// GeneratorPrefab.cpp documents it; docs/levels.md lists it.
namespace game {

class PrefabRegistry;

void RegisterGeneratorPrefab(PrefabRegistry& registry);

}  // namespace game
