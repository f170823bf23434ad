#include "game/services/ApplicationPauseChecker.h"

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "game/services/AttributionInit.h"

namespace game {

LB_REGISTER(ApplicationPauseChecker)

void ApplicationPauseChecker::OnApplicationPause(bool paused) {
    PlatformServices::Of(engine()).ads().OnApplicationPause(paused);
    if (paused) return;
    // This scene's copy may have removed itself in favour of the first one: Connect keeps no
    // state of its own object, so the surviving copy serves as well.
    AttributionInit* attribution = attributionInit.Get();
    if (!attribution) attribution = engine().FindObjectOfType<AttributionInit>();
    if (attribution) attribution->Connect();
}

}  // namespace game
