#include "game/ui/SoundVolume.h"

#include "game/framework/PrefKeys.h"

namespace game {

LB_REGISTER(SoundVolume)

void SoundVolume::Start() {
    // Without the change event: loading the stored value is not a change to store.
    slider->SetValueWithoutNotify(GetPref(engine().prefs(), PrefKeys::SoundValue, kDefault));
    VolumeAplay();
}

void SoundVolume::VolumeAplay() { AudioSystem::Of(engine()).SetMasterVolume(slider->value()); }

void SoundVolume::SaveVolume() {
    Preferences& prefs = engine().prefs();
    SetPref(prefs, PrefKeys::SoundValue, slider->value());
    prefs.Save();
}

}  // namespace game
