/*
 * Answers a press with the optional sound, then starts the shop's ad purchase, or logs a warning
 * when no shop is wired.
 */
#include "game/ui/ButtonBuyShop.h"

#include "game/ui/ShopManager.h"

namespace game {

LB_REGISTER(ButtonBuyShop)

void ButtonBuyShop::OnPointerDown(const PointerEventData&) {
    if (audioSource && sound) audioSource->PlayOneShot(sound);
    if (shopManager) shopManager->BuyForAds();
    else engine().log().Warning("ButtonBuyShop on \"" + object().Path() + "\": shopManager is not set");
}

}  // namespace game
