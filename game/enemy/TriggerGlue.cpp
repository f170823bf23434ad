/*
 * Holds the clown in glue. Start finds the puddle as this object's parent, with its audio source,
 * and the texts on "LevelManager". On entry the stun is written into the clown's Destability, the
 * puddle is handed to it and only this trigger object is destroyed.
 */
#include "game/enemy/TriggerGlue.h"

#include "engine/physics/Colliders.h"
#include "game/enemy/Destability.h"
#include "game/enemy/ReplicyClown.h"
#include "game/ui/LanguageData.h"

namespace game {

LB_REGISTER(TriggerGlue)

void TriggerGlue::Start() {
    SceneObject* puddle = object().parent();
    destroyObj = puddle;
    if (puddle) audioSource = puddle->GetComponent<AudioSource>();
    SceneObject* level = engine().Find("LevelManager");
    if (level) languageData = level->GetComponent<LanguageData>();
}

void TriggerGlue::OnTriggerEnter(Collider& other) {
    SceneObject& o = other.object();
    if (!o.CompareTag("Clown")) return;
    // The clown's collider may sit on a part of its body while it is stunned.
    Destability* stun = o.GetComponentInParent<Destability>(true);
    if (!stun || stun->isHard) return;
    const ReplicyClown* voice = stun->object().GetComponentInChildren<ReplicyClown>(true);
    // A dead clown is not stunned, and the trigger is not used up.
    if (voice && voice->isClownDead) return;
    if (audioSource && triggeredSound) audioSource->PlayOneShot(triggeredSound);
    // Added to what is left: 2 s becomes 7 s, and zero becomes 5 s.
    stun->distabilityTime += kGlueSeconds;
    stun->timeTextDestroy = kMessageSeconds;
    stun->isHard = false;
    stun->isGlue = true;
    stun->destab = true;
    if (Text* t = stun->textTimer.Get()) t->text = languageData ? languageData->Text(textDestability) : std::string();
    // Destability needs the puddle to tie it to this stun, because the trigger is about to go.
    stun->glueTexture = destroyObj;
    engine().Destroy(&object());
}

}  // namespace game
