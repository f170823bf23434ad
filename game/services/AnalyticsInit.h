#pragma once
// Starts the analytics service once its platform dependencies are checked, without waiting.
#include "game/framework/GameTypes.h"

namespace game {

class AnalyticsInit : public Component {
protected:
    void Start() override;

public:
    LB_COMPONENT(AnalyticsInit, lb::Component, (), ())
};

}  // namespace game
