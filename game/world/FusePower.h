#pragma once
// The mains power box. Declared with what the clown reads and writes: the mains state, whether
// the box is destroyed, sending the clown to repair it, and applying the state. Still lacking:
// the cameras, card doors and their lamps, music boxes, electrified water, the computer screen,
// the lights, the box's animator and button, its sounds and the destruction sequence.
#include "game/framework/MonoCache.h"

namespace game {

class Enemy;

class FusePower : public MonoCache {
public:
    static constexpr int kRepairPoint = 14;  // the clown's waypoint at the box

    Ref<Enemy> enemy;
    int power = 1;  // 1 on, 0 off; applying turns any other value into 0
    bool onDestroyPower = false;

    void PowerState();

protected:
    // While the mains are off and the box is whole, the clown is sent to it every step.
    void FixedRun() override;

public:
    LB_COMPONENT(FusePower, MonoCache, (enemy, power, onDestroyPower), (PowerState))
};

}  // namespace game
