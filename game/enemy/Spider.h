#pragma once
// A small creature. Declared here with what the weapons use: its death by the spray. Still lacking: its walk, bite and death animation.
#include "game/framework/GameTypes.h"

namespace game {

class Spider : public Component {
public:
    void Die();
    LB_COMPONENT(Spider, lb::Component, (), (Die))
};

}  // namespace game
