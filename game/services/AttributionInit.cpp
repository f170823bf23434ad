#include "game/services/AttributionInit.h"

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "game/services/Ads.h"

namespace game {

LB_REGISTER(AttributionInit)

void AttributionInit::Start() {
    if (!Ads::_isAttributionConnected) {
        Connect();
    } else if (!instance) {
        engine().Destroy(&object());
        return;
    }
    engine().DontDestroyOnLoad(&object());
}

void AttributionInit::Connect() {
    PlatformServices& services = PlatformServices::Of(engine());
    Attribution& attribution = services.attribution();
    // The key is a setting; the service refuses a malformed one without showing it.
    attribution.Initialize(services.keys().attributionKey());
    instance = &attribution;
    attribution.SetStoreType(kStoreType);
    attribution.Connect();
    // Ad revenue reaches the attribution session through the impressions.
    attribution.SubscribeToImpressions(services.ads());
    Ads::_isAttributionConnected = true;
}

}  // namespace game
