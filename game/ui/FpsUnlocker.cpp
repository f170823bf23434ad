/*
 * Passes the fixed target to the platform once, at start.
 */
#include "game/ui/FpsUnlocker.h"

#include "engine/platform/Platform.h"

namespace game {

LB_REGISTER(FpsUnlocker)

void FpsUnlocker::Start() { PlatformServices::Of(engine()).platform().SetTargetFrameRate(kTargetFrameRate); }

}  // namespace game
