#pragma once
// Timed self-removal: the whole object, or just its body so that it stays as still scenery.
#include "game/framework/MonoCache.h"

namespace game {

class TimeDestroy : public MonoCache {
public:
    float timer = 0;  // seconds

protected:
    void Run() override;

public:
    LB_COMPONENT(TimeDestroy, MonoCache, (timer), ())
};

class DestroyRigidbody : public MonoCache {
public:
    float timer = 0;  // seconds

protected:
    void Run() override;

public:
    LB_COMPONENT(DestroyRigidbody, MonoCache, (timer), ())
};

}  // namespace game
