#pragma once
// The layout kind "SecurityCamera": a camera on a wall or ceiling whose view volume sets off an
// alarm and calls the clown; its builder's comment in CameraPrefabs.cpp documents it.
namespace game {

class PrefabRegistry;

void RegisterCameraPrefabs(PrefabRegistry& registry);

}  // namespace game
