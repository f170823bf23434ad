/*
 * A press swaps the game view for the shop or back, depending on isExit. Open and Close undo each
 * other's changes to the cameras, canvases, scene mute and the animator's "Perehod" flag, so a
 * step added to one usually needs its counterpart in the other. References that are not set are
 * skipped.
 */
#include "game/ui/ShopEnableButton.h"

#include "game/flow/SliderSwitcherButton.h"
#include "game/ui/SoundVolume.h"

namespace game {

LB_REGISTER(ShopEnableButton)

namespace {
void Show(Ref<SceneObject>& o, bool shown) {
    if (SceneObject* p = o.Get()) p->SetActive(shown);
}
}  // namespace

void ShopEnableButton::OnPointerDown(const PointerEventData&) {
    if (isExit) Close();
    else Open();
}

void ShopEnableButton::MuteScene(bool mute) {
    if (!sceneAudio) return;
    for (auto& source : sceneAudio->sceneSounds)
        if (AudioSource* s = source.Get()) s->mute = mute;
}

void ShopEnableButton::Open() {
    if (animator) animator->SetBool("Perehod", true);
    Show(playerCamera, false);
    MuteScene(true);
    // The start sound is enabled only when this button's object has no SliderSwitcherButton; with
    // one, it is switched off.
    if (AudioSource* start = startSoundSource.Get())
        start->SetEnabled(object().GetComponent<SliderSwitcherButton>() == nullptr);
    Show(mainCanvas, false);
    Show(cameraPause, true);
    Show(shopCanvas, true);
}

void ShopEnableButton::Close() {
    if (audioSource && sound) audioSource->PlayOneShot(sound);
    if (animator) animator->SetBool("Perehod", false);
    MuteScene(false);
    Show(shopCanvas, false);
    Show(cameraPause, false);
    Show(mainCanvas, true);
    Show(playerCamera, true);
    // Returns the chooser to 0, so the next visit does not begin at the last entry viewed.
    if (Slider* slider = shopSlider.Get()) slider->SetValue(0);
}

}  // namespace game
