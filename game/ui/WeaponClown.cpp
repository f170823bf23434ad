#include "game/ui/WeaponClown.h"

#include "game/framework/PrefKeys.h"

namespace game {

LB_REGISTER(WeaponClown)

void WeaponClown::Start() {
    weaponId_ = GetPref(engine().prefs(), PrefKeys::WeaponClown, 0);
    // The store is only ever written 0 to 3, but a hand-edited file must not index past a hand.
    for (ClownHand& hand : clownHand) {
        if (weaponId_ < 0 || weaponId_ >= static_cast<int>(hand.weapons.size())) {
            engine().log().Warning("WeaponClown on \"" + object().Path() + "\"" + ": no weapon " + std::to_string(weaponId_) +
                                   " in a hand; the clown stays unarmed");
            continue;
        }
        if (hand.weapons[weaponId_]) hand.weapons[weaponId_]->SetActive(true);
    }
}

}  // namespace game
