#pragma once
// The power-box button: switches the mains over.
#include "engine/ui/UI.h"
#include "game/framework/GameTypes.h"

namespace game {

class FusePower;

class ButtonPowerBox : public Component, public IPointerDownHandler {
public:
    Ref<FusePower> fusePower;

    void OnPointerDown(const PointerEventData&) override;

    LB_COMPONENT(ButtonPowerBox, lb::Component, (fusePower), ())
};

}  // namespace game
