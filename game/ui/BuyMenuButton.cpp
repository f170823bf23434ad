/*
 * A press writes this button's choice into the shared menu's fields, then has the menu's EquipItem
 * show, apply and store it.
 */
#include "game/ui/BuyMenuButton.h"

#include "game/ui/BuyShopMenu.h"

namespace game {

LB_REGISTER(BuyMenuButton)

void BuyMenuButton::OnPointerDown(const PointerEventData&) {
    BuyShopMenu& menu = *buyShopMenu;
    if (itemType == CosmeticTypes::Tape) {
        // Flips between 0 and 1: from 1 the increment gives 2, which wraps to 0.
        if (++menu.enableVhsEffect > 1) menu.enableVhsEffect = 0;
    } else if (itemType == CosmeticTypes::Skin) {
        menu.activeSkinsId = id;
    } else {
        menu.activeWeaponId = id;
    }
    if (audioSource) audioSource->PlayOneShot(sound);
    menu.EquipItem();
}

}  // namespace game
