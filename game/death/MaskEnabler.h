#pragma once
// On the mask: its showing and hiding show and hide what the mask reveals.
#include "game/framework/GameTypes.h"

namespace game {

class WoodenMask;

class MaskEnabler : public Component {
protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct RitualWiring;
    Ref<WoodenMask> woodenMask;

public:
    LB_COMPONENT(MaskEnabler, lb::Component, (woodenMask), ())
};

}  // namespace game
