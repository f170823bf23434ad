/*
 * A press plays a sound and adds one to the controller's crouchId.
 */
#include "game/player/ButtonCrouch.h"

namespace game {

LB_REGISTER(ButtonCrouch)

void ButtonCrouch::OnPointerDown(const PointerEventData&) {
    MobileFirstPersonController* c = controller.Get();
    if (!c) {
        engine().log().Warning("ButtonCrouch on \"" + object().Path() + "\": controller is not set; the press does nothing");
        return;
    }
    // Chosen before the increment: crouchId 0 plays soundDown, 1 plays soundUp.
    const auto& clip = c->crouchId != 0 ? soundUp : soundDown;
    if (AudioSource* source = audioSource.Get(); source && clip) source->PlayOneShot(clip);
    c->crouchId += 1;
}

}  // namespace game
