#include "game/Game.h"

#include "game/framework/PrefKeys.h"
#include "game/framework/Tags.h"
#include "game/prefabs/ClownPrefab.h"
#include "game/scenes/DemoScene.h"
#include "game/scenes/House.h"
#include "game/scenes/FinalScene.h"
#include "game/scenes/GameOverScene.h"
#include "game/scenes/LoadingScenes.h"
#include "game/scenes/MainMenuScene.h"
#include "game/scenes/TestRoom.h"
#include "game/ui/LanguageData.h"

namespace game {

void RegisterGame(lb::Engine& engine) {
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
        const std::string file = scenario.language + ".json";
        for (int id = 0; id < Languages::kCount; ++id)
            if (file == Languages::kFiles[static_cast<size_t>(id)]) {
                SetPref(engine.prefs(), PrefKeys::Language, id);
                return {};
            }
        std::string names;
        for (const char* f : Languages::kFiles) {
            std::string n(f);
            names += (names.empty() ? "" : ", ") + n.substr(0, n.size() - 5);
        }
        return "\"language\": there is no language \"" + scenario.language + "\" (one of " + names + ")";
    });
}

}  // namespace game
