#pragma once
// The clown of the ending scenes: its animations call these to switch its pose, and the lever's.
#include "engine/animation/Animator.h"
#include "game/framework/GameTypes.h"

namespace game {

class TheEndClownAnimator : public Component {
public:
    enum Stay : int { IdleStay = 0, WalkStay = 1, LeverStay = 2, AttackStay = 3 };

    Ref<Animator> clown;  // integer "AnimationStay"
    Ref<Animator> lever;

    void Idle();
    void Walk();
    void Lever();
    void Attack();

private:
    void Pose(int stay);

public:
    LB_COMPONENT(TheEndClownAnimator, lb::Component, (clown, lever), (Idle, Walk, Lever, Attack))
};

}  // namespace game
