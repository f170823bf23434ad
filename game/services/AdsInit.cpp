/*
 * Passes its own engine to Ads::Initialize, which returns early once an instance exists.
 */
#include "game/services/AdsInit.h"

#include "game/services/Ads.h"

namespace game {

LB_REGISTER(AdsInit)

void AdsInit::Awake() { Ads::Initialize(engine()); }

}  // namespace game
