#pragma once
// A plain menu until the full main menu exists: the difficulty panel, the record panel and a start
// button that reports the difficulty and loads the level.
#include "engine/core/Engine.h"

namespace game {

void BuildMenuStandIn(lb::Scene& scene);
void RegisterMenuStandInScene(lb::Engine& engine);

}  // namespace game
