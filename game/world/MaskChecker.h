#pragma once
// The paper mask of the ritual: two halves to fit.
// The aim reads how many halves are fitted and its prompts; fitting comes with the ritual.
#include "game/framework/MonoCache.h"

namespace game {

class MaskChecker : public MonoCache {
public:
    int maskPartCount = 0;  // halves fitted
    int textNeed = 0;  // prompt with no half fitted
    int textNeed2 = 0;  // prompt with one half fitted

    LB_COMPONENT(MaskChecker, MonoCache, (maskPartCount, textNeed, textNeed2), ())
};

}  // namespace game
