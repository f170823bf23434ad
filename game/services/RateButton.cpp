/*
 * Plays the press sound, opens the store for a rateId above 3 and then hands over to StarsRate.
 */
#include "game/services/RateButton.h"

#include "engine/platform/Platform.h"
#include "game/services/StarsRate.h"

namespace game {

LB_REGISTER(RateButton)

void RateButton::OnPointerDown(const PointerEventData&) {
    StarsRate& rate = *starsRate;
    if (AudioSource* source = rate.audioSource.Get(); source && sound) source->PlayOneShot(sound);
    if (rate.rateId > 3) {
        Platform& platform = PlatformServices::Of(engine()).platform();
        platform.OpenURL(StorePage(platform.applicationIdentifier));
    }
    // Runs for every rateId, so a low rating reaches the thank-you screen too.
    rate.RateApply();
}

}  // namespace game
