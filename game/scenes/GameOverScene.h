#pragma once
// The game-over scene loaded after the last balloon bursts: one of three set pieces of the clown
// with its line, a title, a tip and the way back to the menu.
#include "engine/core/Engine.h"

namespace game {

void BuildGameOverScene(lb::Scene& scene);
void RegisterGameOverScene(lb::Engine& engine);

}  // namespace game
