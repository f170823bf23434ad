#pragma once
// Everything the game adds to a fresh engine: its tags and layers, its navigation bake and its scenes.
#include "engine/core/Engine.h"

namespace game {

void RegisterGame(lb::Engine& engine);

}  // namespace game
