#include "game/Game.h"

#include "game/framework/Tags.h"
#include "game/scenes/DemoScene.h"
#include "game/scenes/FirstFloor.h"
#include "game/scenes/TestRoom.h"

namespace game {

void RegisterGame(lb::Engine& engine) {
    DeclareGameTagsAndLayers(engine);
    RegisterDemoScene(engine);
    RegisterTestRoomScene(engine);
    RegisterFirstFloorScene(engine);
}

}  // namespace game
