#include "game/world/WoodCrashTrigger.h"

namespace game {

LB_REGISTER(WoodCrashTrigger)

void WoodCrashTrigger::OnTriggerEnter(Collider& other) {
    if (!other.object().CompareTag("Player")) return;
    if (AudioSource* source = audioSource.Get()) source->PlayOneShot(soundCrash);
    for (const Ref<Rigidbody>& plank : woodPhysics)
        if (plank) plank->SetUseGravity(true);
    engine().log().Info("loose planks crash down on \"" + object().name + "\"");
    // Once only: the planks keep their own copy of this component to stop where they land.
    engine().Destroy(&object());
}

void WoodCrashTrigger::OnCollisionEnter(const Collision& hit) {
    if (!hit.object || !hit.object->CompareTag(kLandingTag)) return;
    if (auto* body = object().GetComponent<Rigidbody>()) engine().Destroy(body);
    if (auto* box = object().GetComponent<BoxCollider>()) engine().Destroy(box);
}

}  // namespace game
