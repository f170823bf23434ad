/*
 * Spawns a box's content at pointBox, which the caller must set first, then plays the burst.
 * Present draws a gift or the trap; PresentScreamer spawns the scare without a draw.
 */
#include "game/ui/GiftPresent.h"

#include "engine/core/Reflection.h"
#include "game/weapons/ImpactEffect.h"

namespace game {

LB_REGISTER(GiftPresent)

void GiftPresent::Present() {
    Transform& box = pointBox->transform();
    int n = engine().random().Range(0, kDraws);  // 0 to 33
    // With 5 gifts left, 0 to 4 pick a gift and 5 to 33 the trap, so each gift taken makes the
    // trap likelier.
    if (n < static_cast<int>(gifts.size())) {
        SceneObject* gift = engine().Instantiate(*gifts[n], box.position(), box.rotation());
        // A gift falling out of its box must not call the clown.
        if (auto* impact = gift->GetComponentInChildren<ImpactEffect>()) impact->isNoize = false;
        gifts.erase(gifts.begin() + n);
    } else {
        engine().Instantiate(*trap, box.position(), box.rotation());
    }
    Burst();
}

void GiftPresent::PresentScreamer() {
    Transform& box = pointBox->transform();
    engine().Instantiate(*screamer, box.position(), box.rotation());
    Burst();
}

void GiftPresent::Burst() {
    engine().Instantiate(*giftEffect, pointBox->transform().position(), giftEffect->transform().rotation());
    audioSource->PlayOneShot(sound);
}

}  // namespace game
