#include "game/world/LighterButton.h"

#include "game/interaction/Inventor.h"
#include "game/interaction/ItemCatalogue.h"
#include "game/ui/HintPosition.h"
#include "game/world/Candle.h"

namespace game {

LB_REGISTER(LighterButton)

void LighterButton::OnPointerDown(const PointerEventData&) {
    // Unbound after each light, so a second press before the watcher looks again lights nothing:
    // one candle counted twice would spoil the ritual.
    Candle* candle = candleScript.Get();
    if (!candle || candle->firework) return;
    if (!missing_.Check(*this, inventor.IsLive(), "inventor") || !missing_.Check(*this, hintPosition.IsLive(), "hintPosition"))
        return;
    if (inventor->tagItem != Items::Lighter) {
        object().SetActive(false);
        return;
    }
    RetireHeldHint(*inventor, *hintPosition);
    if (missing_.Check(*this, audioSource.IsLive(), "audioSource")) audioSource->PlayOneShot(sound);
    candle->FireEffect();
    candleScript.Reset();
}

}  // namespace game
