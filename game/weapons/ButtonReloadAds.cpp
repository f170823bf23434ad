/*
 * Turns a press into a rewarded video request with Reload as its reward; Reload fills the shotgun
 * to kShells or gives the neutralizer one shot, then runs that weapon's checker.
 */
#include "game/weapons/ButtonReloadAds.h"

#include "game/services/Ads.h"
#include "game/weapons/Neutralizer.h"
#include "game/weapons/Shotgun.h"

namespace game {

LB_REGISTER(ButtonReloadAds)

void ButtonReloadAds::OnPointerDown(const PointerEventData&) {
    Ads::RequestRewardedVideo(engine(), Ads::RewardOperation(*this, &ButtonReloadAds::Reload));
}

void ButtonReloadAds::Reload() {
    if (typeGun == 1) {
        shotgun->bullet = Shotgun::kShells;
        shotgun->BulletChecker();
    } else if (typeGun == 0) {
        neutralizer->shoot = 1;
        neutralizer->ShootChecker();
    }
}

}  // namespace game
