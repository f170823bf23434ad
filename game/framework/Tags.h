#pragma once
// The tags and named layers the game declares in every engine it runs on.
#include "engine/core/Engine.h"

namespace game {

void DeclareGameTagsAndLayers(lb::Engine& engine);

}  // namespace game
