#pragma once
// The generator: fit the arm, pour petrol, then start it.
// The aim reads the two flags and the three prompts; the buttons come with the power.
#include "game/framework/MonoCache.h"

namespace game {

class Generator : public MonoCache {
public:
    bool isHandle = false;  // the arm is fitted
    bool isCanister = false;  // petrol is poured
    bool isOpen = false;  // both done
    int textNeedGas = 0;
    int textNeedArm = 0;
    int textNeedFull = 0;

    LB_COMPONENT(Generator, MonoCache, (isHandle, isCanister, isOpen, textNeedGas, textNeedArm, textNeedFull), ())
};

}  // namespace game
