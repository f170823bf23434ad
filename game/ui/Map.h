#pragma once
// The floor map screen. Declared here with what the death sequence resets; the rooms, the header
// and switching floors still come with the map.
#include "game/framework/GameTypes.h"

namespace game {

class Map : public Component {
public:
    int floor = -3;  // -3 the main floor, -4 the basement

    LB_COMPONENT(Map, lb::Component, (floor), ())
};

}  // namespace game
