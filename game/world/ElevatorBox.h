#pragma once
// The elevator's fuse box: three fuses bring the elevator to life.
// The aim reads its prompt; fitting fuses comes with the power.
#include "game/framework/MonoCache.h"

namespace game {

class ElevatorBox : public MonoCache {
public:
    int fuseInt = 0;  // fuses added by the player
    int textNeed = 0;

    LB_COMPONENT(ElevatorBox, MonoCache, (fuseInt, textNeed), ())
};

}  // namespace game
