/*
 * Registers two scene names that are both built from the same scene list.
 */
#include "game/scenes/House.h"

#include "game/scenes/LevelLayout.h"

namespace game {

void RegisterHouseScene(lb::Engine& engine) {
    RegisterListedScene(engine, kHouseSceneName, kHouseSceneList);
    RegisterListedScene(engine, kFirstFloorSceneName, kHouseSceneList);
}

}  // namespace game
