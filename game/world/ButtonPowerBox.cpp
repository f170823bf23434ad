#include "game/world/ButtonPowerBox.h"

#include "game/world/FusePower.h"

namespace game {

LB_REGISTER(ButtonPowerBox)

void ButtonPowerBox::OnPointerDown(const PointerEventData&) {
    FusePower* box = fusePower.Get();
    if (!box) {
        engine().log().Warning("ButtonPowerBox on \"" + object().Path() + "\": fusePower is not set");
        return;
    }
    // A wrecked box cannot be switched; the button may still be up for the step after the blast.
    if (box->onDestroyPower) {
        object().SetActive(false);
        return;
    }
    // 0 -> 1 switches on; 1 -> 2 is applied as off.
    box->power += 1;
    box->PowerState();
}

}  // namespace game
