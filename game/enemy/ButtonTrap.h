#pragma once
// The button the player taps to get out of a trap. Declared here with what the death sequence
// resets; the taps, the progress pictures and the sound still come with the traps.
#include "game/framework/GameTypes.h"

namespace game {

class Trap;

class ButtonTrap : public Component {
public:
    int tapId = 5;       // taps still needed plus one
    Ref<Trap> trapScr;   // the trap holding the player, or none

    LB_COMPONENT(ButtonTrap, lb::Component, (tapId, trapScr), ())
};

}  // namespace game
