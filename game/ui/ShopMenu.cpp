/*
 * Handles a press on a page button: unless it is a back button it animates and sounds, then
 * ShowPage recolours the labels and activates one page.
 */
#include "game/ui/ShopMenu.h"

namespace game {

LB_REGISTER(ShopMenu)

void ShopMenu::OnPointerDown(const PointerEventData&) {
    if (!backMenu) {
        if (animatorButton) animatorButton->SetTrigger("Interact");
        if (audioSource && sound) audioSource->PlayOneShot(sound);
    }
    ShowPage();
}

void ShopMenu::ShowPage() {
    for (int j = 0; j < kPages; ++j) {
        // With buttonId 1, label 1 turns red and page 1 is shown, while 0 and 2 go white and
        // hidden.
        const bool current = j == buttonId;
        if (j < static_cast<int>(textButtons.size()) && textButtons[j])
            textButtons[j]->color = current ? Color::Red() : Color::White();
        if (j < static_cast<int>(shopMenus.size()) && shopMenus[j]) shopMenus[j]->SetActive(current);
    }
}

}  // namespace game
