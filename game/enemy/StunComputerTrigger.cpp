/*
 * Gives the clown one light stun. When an object tagged "Clown" enters, the stun is written
 * straight into the fields of its Destability, replicyClown speaks the computer line and this
 * object is destroyed.
 */
#include "game/enemy/StunComputerTrigger.h"

#include "engine/physics/Colliders.h"
#include "game/enemy/Destability.h"
#include "game/enemy/ReplicyClown.h"
#include "game/ui/LanguageData.h"

namespace game {

LB_REGISTER(StunComputerTrigger)

void StunComputerTrigger::SetParts(AudioSource* source, LanguageData* language, std::shared_ptr<AudioClip> sound, int textId,
                                   ReplicyClown* voice) {
    audioSource = source;
    languageData = language;
    triggeredSound = std::move(sound);
    textDestability = textId;
    replicyClown = voice;
}

void StunComputerTrigger::OnTriggerEnter(Collider& other) {
    if (!other.object().CompareTag("Clown")) return;
    Destability* stun = other.object().GetComponent<Destability>();
    // A heavy stun is not replaced by this light one, and the volume remains for a later entry.
    if (!stun || stun->isHard) return;
    audioSource->PlayOneShot(triggeredSound);
    // Assigned rather than added: whether 2 s or 10 s were left, 6 s remain.
    stun->distabilityTime = kStunTime;
    stun->timeTextDestroy = kMessageTime;
    stun->isHard = false;
    stun->isGlue = false;
    stun->destab = true;
    stun->textTimer->text = languageData->Text(textDestability);
    replicyClown->StartComputerReplicy();
    engine().Destroy(&object());
}

}  // namespace game
