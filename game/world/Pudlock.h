#pragma once
// A padlock. Declared here with what the weapons use: being shot off. Still lacking: lock-picking, its door and the broken-off effect.
#include "game/framework/GameTypes.h"

namespace game {

class Pudlock : public Component {
public:
    void PudlockDestroy();
    LB_COMPONENT(Pudlock, lb::Component, (), (PudlockDestroy))
};

}  // namespace game
