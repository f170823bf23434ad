#pragma once
// The drawer button: opens the bound drawer when shut, shuts it when open.
#include "engine/ui/UI.h"
#include "game/world/Polka.h"

namespace game {

class ButtonPolka : public Component, public IPointerDownHandler {
public:
    Ref<Polka> polka;  // bound each frame by LooterTable

    void OnPointerDown(const PointerEventData&) override;

    LB_COMPONENT(ButtonPolka, lb::Component, (polka), ())
};

}  // namespace game
