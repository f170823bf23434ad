/*
 * Registers the first floor's layout scene with a finish step that collects the paths of the
 * KillVolume entries and passes them to FinishGameplayLevel.
 */
#include "game/scenes/FirstFloor.h"

#include "game/prefabs/GameplayPrefabs.h"
#include "game/scenes/LevelLayout.h"

namespace game {

void RegisterFirstFloorScene(lb::Engine& engine) {
    RegisterLayoutScene(engine, kFirstFloorSceneName, kFirstFloorLayout, [](Scene& scene, const LevelLayout& layout) {
        std::vector<std::string> killVolumes;
        for (const LayoutObject* k : layout.OfKind("KillVolume")) killVolumes.push_back(k->Path());
        FinishGameplayLevel(scene, killVolumes);
    });
}

}  // namespace game
