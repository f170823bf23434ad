#pragma once
// The torn picture of the ritual: three parts to fit.
// The aim reads how many parts are fitted and its prompts; fitting comes with the ritual.
#include "game/framework/MonoCache.h"

namespace game {

class Picture : public MonoCache {
public:
    int partInt = 0;  // parts fitted
    int textNeedAll = 0;  // prompt with no part fitted
    int textNeedSome = 0;  // prompt with some parts fitted

    LB_COMPONENT(Picture, MonoCache, (partInt, textNeedAll, textNeedSome), ())
};

}  // namespace game
