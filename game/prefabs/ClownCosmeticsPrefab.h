#pragma once
// Puts the menu's cosmetics on a clown model built of primitives: its three skins made from the
// model's own colours (so the standard skin is the look the scene gave it) and four hidden weapon
// models in each hand, shown by the stored choice when the model starts.
#include <vector>

#include "engine/render/Render.h"
#include "game/framework/GameTypes.h"

namespace game {

class SkinClown;
class WeaponClown;

struct ClownCosmetics {
    SkinClown* skin = nullptr;
    WeaponClown* weapons = nullptr;
};

// `hands` are points at the end of each arm; the weapons hang from them.
ClownCosmetics DressClown(Scene& s, SceneObject* clown, const std::vector<MeshRenderer*>& meshes,
                          const std::vector<SceneObject*>& hands);

// The mesh renderers of a model's parts, for DressClown.
std::vector<MeshRenderer*> MeshesOf(const std::vector<SceneObject*>& parts);

}  // namespace game
