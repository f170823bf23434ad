#include "game/scenes/FirstFloor.h"

#include "game/scenes/LevelLayout.h"

namespace game {

void RegisterFirstFloorScene(lb::Engine& engine) { RegisterLayoutScene(engine, kFirstFloorSceneName, kFirstFloorLayout); }

}  // namespace game
