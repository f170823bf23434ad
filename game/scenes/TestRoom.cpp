#include "game/scenes/TestRoom.h"

#include "game/scenes/LevelLayout.h"

namespace game {

void RegisterTestRoomScene(lb::Engine& engine) { RegisterListedScene(engine, kTestRoomSceneName, kTestRoomSceneList); }

}  // namespace game
