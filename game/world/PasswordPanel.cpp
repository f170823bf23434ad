#include "game/world/PasswordPanel.h"

#include "game/interaction/PlayerInteract.h"

namespace game {

LB_REGISTER(PasswordPanel)

void PasswordPanel::Run() {
    SceneObject* button = buttonUI.Get();
    if (!button) return;
    const PlayerInteract* aim = playerInteract.Get();
    const SceneObject* target = aim ? aim->hit.object() : nullptr;
    button->SetActive(target && target->CompareTag("PasswordPanel"));
}

void PasswordPanel::Panel() {
    Text* display = uiText.Get();
    if (!display) return;
    // A sixth character is not kept: it clears the display, itself included.
    if (display->text.size() > kMaxLength) display->text.clear();
    open = display->text == password;
}

}  // namespace game
