/*
 * Each press flips enableAmount and drives the image and the animator from that one new value, so
 * the two agree.
 */
#include "game/world/ButtonProjector.h"

#include "game/framework/ObjectTools.h"

namespace game {

LB_REGISTER(ButtonProjector)

void ButtonProjector::SetParts(SceneObject* image, Animator* anim, AudioSource* source, std::shared_ptr<AudioClip> sound) {
    activeObj = image;
    animator = anim;
    audioSource = source;
    buttonSound = std::move(sound);
}

void ButtonProjector::OnPointerDown(const PointerEventData&) {
    if (audioSource && buttonSound) audioSource->PlayOneShot(buttonSound);
    // Any state other than 0 counts as on, so the press brings it back to 0.
    const bool on = enableAmount == 0;
    SetShown(activeObj, on);
    if (animator) animator->SetBool("IsActive", on);
    enableAmount = on ? 1 : 0;
}

}  // namespace game
