#include "game/services/AnalyticsInit.h"

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"

namespace game {

LB_REGISTER(AnalyticsInit)

void AnalyticsInit::Start() {
    // The check finishes on a later frame, maybe after this scene is gone: the engine owns the
    // service, so the answer goes to the engine, not to this object.
    Engine& e = engine();
    PlatformServices::Of(e).analytics().CheckAndFixDependencies([&e](DependencyStatus status) {
        if (status == DependencyStatus::Available) PlatformServices::Of(e).analytics().Start();
        else e.log().Error(std::string("Could not resolve all analytics dependencies: ") + ToString(status));
    });
}

}  // namespace game
