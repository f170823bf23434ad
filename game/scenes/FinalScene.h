#pragma once
// The final scenes of a won run: the clown's closing lines and the win screen with the run's time,
// ending, difficulty and record.
#include "engine/core/Engine.h"

namespace game {

void BuildFinalScene(lb::Scene& scene);
void RegisterFinalScenes(lb::Engine& engine);

}  // namespace game
