#pragma once
// Everything the game adds to a fresh engine: its tags and layers, its navigation bake and its scenes.
#include "engine/core/Engine.h"
#include "engine/scenario/Scenario.h"

namespace game {

void RegisterGame(lb::Engine& engine);

// What the game asks of every scenario run: it plays in the language it was written in (its
// "language", a language file's name without ".json"), not in the one the data folder stores.
void PrepareScenarioRunner(lb::ScenarioRunner& runner);

}  // namespace game
