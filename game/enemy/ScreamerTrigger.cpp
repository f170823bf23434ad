/*
 * Plays the sound when an object tagged "Player" enters, then destroys its own object so that it
 * cannot fire again.
 */
#include "game/enemy/ScreamerTrigger.h"

#include "engine/physics/Colliders.h"

namespace game {

LB_REGISTER(ScreamerTrigger)

void ScreamerTrigger::SetParts(AudioSource* source, std::shared_ptr<AudioClip> clip) {
    audioSource = source;
    sound = std::move(clip);
}

void ScreamerTrigger::OnTriggerEnter(Collider& other) {
    if (!other.object().CompareTag("Player")) return;
    // With no source or clip the trigger is still used up, silently.
    if (audioSource && sound) audioSource->PlayOneShot(sound);
    engine().Destroy(&object());
}

}  // namespace game
