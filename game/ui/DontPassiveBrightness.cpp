/*
 * Sets the platform's sleep mode once at start; nothing here sets it back.
 */
#include "game/ui/DontPassiveBrightness.h"

#include "engine/platform/Platform.h"

namespace game {

LB_REGISTER(DontPassiveBrightness)

void DontPassiveBrightness::Start() { PlatformServices::Of(engine()).platform().SetScreenSleep(ScreenSleep::NeverSleep); }

}  // namespace game
