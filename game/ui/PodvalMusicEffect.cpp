/*
 * Sets the music sources' enabled state to `on` when a "Player" collider enters; leaving changes
 * nothing.
 */
#include "game/ui/PodvalMusicEffect.h"

#include "engine/physics/Colliders.h"

namespace game {

LB_REGISTER(PodvalMusicEffect)

void PodvalMusicEffect::OnTriggerEnter(Collider& other) {
    if (!other.object().CompareTag("Player")) return;
    for (auto& source : music)
        if (source) source->SetEnabled(on);
}

}  // namespace game
