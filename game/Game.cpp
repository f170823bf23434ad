#include "game/Game.h"

#include "game/framework/Tags.h"
#include "game/prefabs/ClownPrefab.h"
#include "game/scenes/DemoScene.h"
#include "game/scenes/House.h"
#include "game/scenes/FinalScene.h"
#include "game/scenes/GameOverScene.h"
#include "game/scenes/MenuStandIn.h"
#include "game/scenes/TestRoom.h"

namespace game {

void RegisterGame(lb::Engine& engine) {
    DeclareGameTagsAndLayers(engine);
    FitNavigationToClown(engine);
    RegisterDemoScene(engine);
    RegisterTestRoomScene(engine);
    RegisterHouseScene(engine);
    RegisterGameOverScene(engine);
    RegisterFinalScenes(engine);
    RegisterMenuStandInScene(engine);
}

}  // namespace game
