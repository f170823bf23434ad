/*
 * Start schedules LoadedScene by its name as a string, so renaming the method means changing that
 * string too.
 */
#include "game/flow/LoadingSceneAsync.h"

#include "engine/core/Engine.h"

namespace game {

LB_REGISTER(LoadingSceneAsync)

void LoadingSceneAsync::Start() { Invoke("LoadedScene", kWaitSeconds); }

void LoadingSceneAsync::LoadedScene() { engine().LoadSceneAsync(levelName); }

}  // namespace game
