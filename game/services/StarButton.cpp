/*
 * Stores its own value in the shared StarsRate and has it redraw.
 */
#include "game/services/StarButton.h"

#include "game/services/StarsRate.h"

namespace game {

LB_REGISTER(StarButton)

void StarButton::OnPointerDown(const PointerEventData&) {
    StarsRate& rate = *starsRate;
    if (!isBackButton)
        if (AudioSource* source = rate.audioSource.Get(); source && rate.sound) source->PlayOneShot(rate.sound);
    // Set before Rate, which reads rateId to light the stars.
    rate.rateId = rateVolume;
    rate.Rate();
}

}  // namespace game
