#pragma once
// The layout kind of the furniture that makes rooms read as rooms: a model standing on its
// position, solid where a player would bump into it. Its builder's comment in FurniturePrefabs.cpp
// documents the kind; docs/levels.md lists it with the others.
namespace game {

class PrefabRegistry;

void RegisterFurniturePrefabs(PrefabRegistry& registry);

}  // namespace game
