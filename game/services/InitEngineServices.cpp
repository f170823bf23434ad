/*
 * Asks the platform services of its engine to initialize the online ones, keeping no result.
 */
#include "game/services/InitEngineServices.h"

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"

namespace game {

LB_REGISTER(InitEngineServices)

void InitEngineServices::Start() { PlatformServices::Of(engine()).onlineServices().Initialize(); }

}  // namespace game
