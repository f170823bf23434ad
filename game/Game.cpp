/*
 * Sets up an engine and a scenario runner for the game. The handler for a refused bake, the tags
 * and layers, the navigation settings and the scenes are put in place here, and each scenario run
 * first gets its language written to the preferences. The refusal handler is a static of
 * NavMeshWorld, so it serves whichever engine owns the scene passed to it.
 */
#include "game/Game.h"

#include "game/framework/PrefKeys.h"
#include "engine/navigation/Navigation.h"
#include "game/framework/Tags.h"
#include "game/prefabs/ClownPrefab.h"
#include "game/scenes/DemoScene.h"
#include "game/scenes/House.h"
#include "game/scenes/FinalScene.h"
#include "game/scenes/GameOverScene.h"
#include "game/scenes/LoadingScenes.h"
#include "game/scenes/MainMenuScene.h"
#include "game/scenes/LevelLayout.h"
#include "game/scenes/TestRoom.h"
#include "game/ui/LanguageData.h"

namespace game {

void RegisterGame(lb::Engine& engine) {
    // A level too large to bake is damaged: it goes whole, and the fallback scene stands in.
    lb::NavMeshWorld::onBakeRefused = [](lb::Scene& scene) {
        lb::Engine& e = scene.engine();
        for (lb::SceneObject* root : scene.Roots()) e.Destroy(root);
        FallBack(scene);
    };
    DeclareGameTagsAndLayers(engine);
    FitNavigationToClown(engine);
    RegisterDemoScene(engine);
    RegisterTestRoomScene(engine);
    RegisterHouseScene(engine);
    RegisterGameOverScene(engine);
    RegisterFinalScenes(engine);
    RegisterMainMenuScene(engine);
    RegisterLoadingScenes(engine);
}

void PrepareScenarioRunner(lb::ScenarioRunner& runner) {
    runner.beforeLoad.push_back([](lb::Engine& engine, const lb::Scenario& scenario) -> std::string {
        // A scenario's language must equal a file name without its ending, letter for letter; the
        // matching index is what the preference stores.
        const std::string file = scenario.language + ".json";
        for (int id = 0; id < Languages::kCount; ++id)
            if (file == Languages::kFiles[static_cast<size_t>(id)]) {
                SetPref(engine.prefs(), PrefKeys::Language, id);
                return {};
            }
        std::string names;
        for (const char* f : Languages::kFiles) {
            std::string n(f);
            // Cuts the five characters of ".json" so the message lists names in the form a
            // scenario writes them.
            names += (names.empty() ? "" : ", ") + n.substr(0, n.size() - 5);
        }
        return "\"language\": there is no language \"" + scenario.language + "\" (one of " + names + ")";
    });
}

}  // namespace game
