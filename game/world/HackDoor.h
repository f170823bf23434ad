#pragma once
// The metal door the clown can break. Declared here with what the clown uses: its door and
// breaking it. Still lacking: the sound, the two faces retagged "CrackDoor", the checker and its
// obstacle, and removing the door's own components once broken.
#include "game/framework/GameTypes.h"

namespace game {

class Door;

class HackDoor : public Component {
public:
    Ref<Door> door;

    // Breaks the door open for good.
    void Hack();

    LB_COMPONENT(HackDoor, lb::Component, (door), (Hack))
};

}  // namespace game
