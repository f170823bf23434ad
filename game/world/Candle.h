#pragma once
// A ritual candle, or something that burns.
// The aim reads whether it is lit and its prompt; lighting comes with the ritual.
#include "game/framework/MonoCache.h"

namespace game {

class Candle : public MonoCache {
public:
    bool firework = false;  // lit or set on fire
    int textNeed = 0;  // prompt while no lighter is held
    bool isCandle = false;  // a ritual candle, not a burnable object

    LB_COMPONENT(Candle, MonoCache, (firework, textNeed, isCandle), ())
};

}  // namespace game
