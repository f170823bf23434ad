/*
 * Turns the state into an animation and a sound, while Run switches the animator by distance.
 */
#include "game/world/Polka.h"

namespace game {

LB_REGISTER(Polka)

void Polka::Run() {
    Animator* a = animator.Get();
    const SceneObject* player = playerPos.Get();
    if (!a || !player) return;
    a->SetEnabled(Vector3::Distance(transform().position(), player->transform().position()) <= kCullDistance);
}

void Polka::StatePolka() {
    Animator* a = animator.Get();
    AudioSource* source = audioSource.Get();
    if (state == 1) {
        if (a) a->SetBool("Open", true);
        if (source) source->PlayOneShot(soundOpen);
        return;
    }
    if (a) a->SetBool("Open", false);
    if (source) source->PlayOneShot(soundClose);
    // Any state but 1 has just been played as shut, so 2, for example, is stored as 0.
    if (state != 0) state = 0;
}

}  // namespace game
