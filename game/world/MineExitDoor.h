#pragma once
// The ladder way out: usable once both ladder parts are fitted.
// The aim reads whether it is usable and its prompt; fitting parts comes with the exits.
#include "game/framework/MonoCache.h"

namespace game {

class MineExitDoor : public MonoCache {
public:
    int partsInt = 0;  // parts fitted
    bool isExit = false;
    int textNeed = 0;

    LB_COMPONENT(MineExitDoor, MonoCache, (partsInt, isExit, textNeed), ())
};

}  // namespace game
