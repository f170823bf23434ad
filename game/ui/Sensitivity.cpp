#include "game/ui/Sensitivity.h"

#include "game/framework/PrefKeys.h"
#include "game/player/MobileFirstPersonController.h"

namespace game {

LB_REGISTER(Sensitivity)

void Sensitivity::Start() {
    // Without the change event: loading the stored value is not a change to store.
    slider->SetValueWithoutNotify(GetPref(engine().prefs(), PrefKeys::Sensitivity, kDefault));
    if (!isMenu) SensitivityAplay();
}

void Sensitivity::SensitivityAplay() { mobileFirstPerson->cameraSensetivity = slider->value(); }

void Sensitivity::SaveSensitivity() {
    Preferences& prefs = engine().prefs();
    SetPref(prefs, PrefKeys::Sensitivity, slider->value());
    prefs.Save();
}

}  // namespace game
