#pragma once
// The mains power box. Declared here with what the death sequence uses: the power state and its
// apply step. The box's watch, its button, the lights, cameras and card doors it drives and its
// destruction still come with the power work.
#include "game/framework/MonoCache.h"

namespace game {

class FusePower : public MonoCache {
public:
    int power = 1;  // 1 mains on, 0 off
    bool onDestroyPower = false;

    // Applies `power` to everything the box drives.
    void PowerState();

    LB_COMPONENT(FusePower, MonoCache, (power, onDestroyPower), (PowerState))
};

}  // namespace game
