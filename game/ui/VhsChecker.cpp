/*
 * Reads the stored choice at start and enables or disables each listed effect; only the value 1
 * means on, so a missing setting means off.
 */
#include "game/ui/VhsChecker.h"

#include "game/framework/PrefKeys.h"

namespace game {

LB_REGISTER(VhsChecker)

void VhsChecker::Start() {
    if (GetPref(engine().prefs(), PrefKeys::VhsEffectEnable, 0) == 1) OnEnableVhs();
    else OnDisableVhs();
}

void VhsChecker::OnEnableVhs() { Switch(true); }
void VhsChecker::OnDisableVhs() { Switch(false); }

void VhsChecker::Switch(bool on) {
    for (auto& effect : vhs)
        if (effect) effect->SetEnabled(on);
}

}  // namespace game
