/*
 * Links the player's aim to the lighter button: the aimed collider yields a candle, and the button
 * shows only if that candle is unlit and the lighter is in the hand.
 */
#include "game/world/CandleChecker.h"

#include "engine/physics/Colliders.h"
#include "game/interaction/Inventor.h"
#include "game/interaction/ItemCatalogue.h"
#include "game/interaction/PlayerInteract.h"
#include "game/world/Candle.h"
#include "game/world/LighterButton.h"

namespace game {

LB_REGISTER(CandleChecker)

void CandleChecker::Run() {
    if (!missing_.Check(*this, buttonUI.IsLive(), "buttonUI") ||
        !missing_.Check(*this, playerInteract.IsLive(), "playerInteract") ||
        !missing_.Check(*this, inventor.IsLive(), "inventor"))
        return;
    Collider* aimed = playerInteract->hit.collider();
    Candle* candle = aimed && aimed->object().CompareTag("Candle") ? aimed->object().GetComponent<Candle>() : nullptr;
    const bool offered = candle && !candle->firework && inventor->tagItem == Items::Lighter;
    if (offered) {
        // Bound before the button is shown, so a press acts on the candle now in the aim.
        if (auto* lighter = buttonUI->GetComponent<LighterButton>()) lighter->candleScript = candle;
    }
    buttonUI->SetActive(offered);
}

}  // namespace game
