/*
 * A press hands setValue, converted to float, to the slider's SetValue.
 */
#include "game/flow/SliderSwitcherButton.h"

namespace game {

LB_REGISTER(SliderSwitcherButton)

void SliderSwitcherButton::OnPointerDown(const PointerEventData&) { slider->SetValue(static_cast<float>(setValue)); }

}  // namespace game
