/*
 * Polls the door every frame and starts the animation and the scream once doorStay is 1;
 * ScreamerDestroy then removes the whole object, not just this component.
 */
#include "game/enemy/GhostScreamer.h"

#include "game/world/Door.h"

namespace game {

LB_REGISTER(GhostScreamer)

void GhostScreamer::SetParts(Door* d, Animation* a, AudioSource* source) {
    door = d;
    anim = a;
    audioSource = source;
}

void GhostScreamer::Run() {
    if (!door || door->doorStay != 1) return;
    if (Animation* a = anim.Get()) {
        a->SetEnabled(true);
        a->Play();
    }
    if (audioSource) audioSource->SetEnabled(true);
}

void GhostScreamer::ScreamerDestroy() { engine().Destroy(&object()); }

}  // namespace game
