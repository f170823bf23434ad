#pragma once
// Moves its slider to one fixed value; the slider's own value-changed event does the rest.
#include "engine/ui/UI.h"
#include "game/framework/GameTypes.h"

namespace game {

class SliderSwitcherButton : public Component, public IPointerDownHandler {
public:
    Ref<Slider> slider;
    int setValue = 0;

    void OnPointerDown(const PointerEventData& data) override;

    LB_COMPONENT(SliderSwitcherButton, lb::Component, (slider, setValue), ())
};

}  // namespace game
