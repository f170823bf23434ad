#include "game/Game.h"

#include "game/framework/Tags.h"
#include "game/scenes/DemoScene.h"
#include "game/scenes/House.h"
#include "game/scenes/FinalScene.h"
#include "game/scenes/GameOverScene.h"
#include "game/scenes/LoadingScenes.h"
#include "game/scenes/MainMenuScene.h"
#include "game/scenes/TestRoom.h"

namespace game {

void RegisterGame(lb::Engine& engine) {
    DeclareGameTagsAndLayers(engine);
    RegisterDemoScene(engine);
    RegisterTestRoomScene(engine);
    RegisterHouseScene(engine);
    RegisterGameOverScene(engine);
    RegisterFinalScenes(engine);
    RegisterMainMenuScene(engine);
    RegisterLoadingScenes(engine);
}

}  // namespace game
