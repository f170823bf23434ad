#pragma once
// A projectile that flies forward, pushed every step, until its first collision.
#include "game/framework/MonoCache.h"

namespace game {

class BulletForce : public MonoCache {
public:
    float force = 0;  // push per fixed step

protected:
    void FixedRun() override;
    void OnCollisionEnter(const Collision& collision) override;

public:
    LB_COMPONENT(BulletForce, MonoCache, (force), ())
};

}  // namespace game
