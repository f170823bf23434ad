#pragma once
// The elevator as a way out. Declared here with what the fuse box uses: the box makes it an exit
// once the third fuse is in. Still lacking: the escape button and the ride.
#include "game/framework/GameTypes.h"

namespace game {

class ElevatorExit : public Component {
public:
    bool isExit = false;  // the elevator is working and may be used to escape

    LB_COMPONENT(ElevatorExit, lb::Component, (isExit), ())
};

}  // namespace game
