#pragma once
// A bear trap on the floor. Declared here with what the death sequence resets; catching the
// player, springing on thrown items and the sounds still come with the traps.
#include "engine/animation/Animator.h"
#include "game/framework/MonoCache.h"

namespace game {

class Trap : public MonoCache {
public:
    Ref<Animator> animator;  // bool "TrapTrigger", true = shut
    bool isPassive = false;  // shut: does not catch again

    LB_COMPONENT(Trap, MonoCache, (animator, isPassive), ())
};

}  // namespace game
