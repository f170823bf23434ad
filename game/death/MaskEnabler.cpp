/*
 * Passes this component's own enabling and disabling on to the linked WoodenMask, and does nothing
 * when the link is empty.
 */
#include "game/death/MaskEnabler.h"

#include "game/death/WoodenMask.h"

namespace game {

LB_REGISTER(MaskEnabler)

void MaskEnabler::OnEnable() {
    if (WoodenMask* mask = woodenMask.Get()) mask->EnableMask();
}

void MaskEnabler::OnDisable() {
    if (WoodenMask* mask = woodenMask.Get()) mask->DisableMask();
}

}  // namespace game
