#pragma once
// The tool button of a barricade. Declared here with what the weapons use: clearing the barricade. Still lacking: the tools, the hint and the clearing itself.
#include "game/framework/GameTypes.h"

namespace game {

class PickaxeButton : public Component {
public:
    void ActivateEvent();
    LB_COMPONENT(PickaxeButton, lb::Component, (), (ActivateEvent))
};

}  // namespace game
