#pragma once
// Brings up the rewarded-video connection when its scene is created. Any scene may carry one;
// the connection is made once per application run however many there are.
#include "game/framework/GameTypes.h"

namespace game {

class AdsInit : public Component {
protected:
    void Awake() override;

public:
    LB_COMPONENT(AdsInit, lb::Component, (), ())
};

}  // namespace game
