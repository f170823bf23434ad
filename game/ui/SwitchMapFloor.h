#pragma once
// A volume on the stairs: the player walking in makes the map show the floor they are going to,
// even while the map is closed.
#include "game/framework/GameTypes.h"

namespace game {

class Map;

class SwitchMapFloor : public Component {
public:
    Ref<Map> map;
    int floorNumber = -3;

protected:
    void OnTriggerEnter(Collider& other) override;

public:
    LB_COMPONENT(SwitchMapFloor, lb::Component, (map, floorNumber), ())
};

}  // namespace game
