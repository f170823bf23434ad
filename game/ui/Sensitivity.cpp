#include "game/ui/Sensitivity.h"

#include "game/framework/PrefKeys.h"
#include "game/player/MobileFirstPersonController.h"

namespace game {

LB_REGISTER(Sensitivity)

void Sensitivity::Start() {
    slider->SetValue(GetPref(engine().prefs(), PrefKeys::Sensitivity, kDefault));
    if (!isMenu) SensitivityAplay();
}

void Sensitivity::SensitivityAplay() { mobileFirstPerson->cameraSensetivity = slider->value(); }

void Sensitivity::SaveSensitivity() {
    Preferences& prefs = engine().prefs();
    SetPref(prefs, PrefKeys::Sensitivity, slider->value());
    prefs.Save();
}

}  // namespace game
