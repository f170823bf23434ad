#pragma once
// A chain, bar or padlock model on a locked door: it goes as soon as the door is unlocked.
#include "game/framework/MissingFields.h"
#include "game/world/Door.h"

namespace game {

class LockObjectDestroyer : public MonoCache {
public:
    Ref<Door> doorScript;

protected:
    void Run() override;

private:
    MissingFields missing_;

public:
    LB_COMPONENT(LockObjectDestroyer, MonoCache, (doorScript), ())
};

}  // namespace game
