#pragma once
// The seasonal decoration of the house and the menu: a dressed tree and a garland of lamps. They
// are plain drawn objects; a ChristmasUpdater shows or hides them by the player's choice.
#include "game/framework/GameTypes.h"

namespace game {

class PrefabRegistry;

// A tiered tree with baubles and a star, `height` tall, standing on `position` under `parent`.
SceneObject* BuildChristmasTree(Scene& scene, const std::string& name, SceneObject* parent, Vector3 position, float height);
// A sagging line of coloured lamps, `length` long along local x, centred on `position`.
SceneObject* BuildGarland(Scene& scene, const std::string& name, SceneObject* parent, Vector3 position, float length);

void RegisterDecorationPrefabs(PrefabRegistry& registry);

}  // namespace game
