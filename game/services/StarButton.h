#pragma once
// One star of the rate screen (or its silent reset button).
#include "engine/ui/UI.h"
#include "game/framework/GameTypes.h"

namespace game {

class StarsRate;

class StarButton : public Component, public IPointerDownHandler {
public:
    Ref<StarsRate> starsRate;
    int rateVolume = 0;
    bool isBackButton = false;

    void OnPointerDown(const PointerEventData& data) override;

    LB_COMPONENT(StarButton, lb::Component, (starsRate, rateVolume, isBackButton), ())
};

}  // namespace game
