#include "game/Game.h"

#include "engine/navigation/Navigation.h"
#include "game/framework/Tags.h"
#include "game/scenes/DemoScene.h"
#include "game/scenes/FirstFloor.h"
#include "game/scenes/FinalScene.h"
#include "game/scenes/GameOverScene.h"
#include "game/scenes/LevelLayout.h"
#include "game/scenes/MenuStandIn.h"
#include "game/scenes/TestRoom.h"

namespace game {

void RegisterGame(lb::Engine& engine) {
    // A level too large to bake is damaged: it goes whole, and the fallback scene stands in.
    lb::NavMeshWorld::onBakeRefused = [](lb::Scene& scene) {
        lb::Engine& e = scene.engine();
        for (lb::SceneObject* root : scene.Roots()) e.Destroy(root);
        if (scene.name() != kFallbackSceneName && e.HasScene(kFallbackSceneName)) {
            e.log().Warning("Loading \"" + std::string(kFallbackSceneName) + "\" instead of \"" + scene.name() + "\"");
            e.LoadScene(kFallbackSceneName);
        }
    };
    DeclareGameTagsAndLayers(engine);
    RegisterDemoScene(engine);
    RegisterTestRoomScene(engine);
    RegisterFirstFloorScene(engine);
    RegisterGameOverScene(engine);
    RegisterFinalScenes(engine);
    RegisterMenuStandInScene(engine);
}

}  // namespace game
