/*
 * A press fires the transition and the sound, then shows one of the two canvases and hides the
 * other.
 */
#include "game/flow/SettingsMainButton.h"

namespace game {

LB_REGISTER(SettingsMainButton)

void SettingsMainButton::OnPointerDown(const PointerEventData&) {
    perehodAnim->SetTrigger("PerehodMenu");
    if (AudioSource* source = audioSource.Get(); source && sound) source->PlayOneShot(sound);
    mainCanvas->SetActive(!isOpen);
    settingsCanvas->SetActive(isOpen);
}

}  // namespace game
