/*
 * Each public method writes its own Stay value to the clown's "AnimationStay" through Pose; Lever
 * also enables the lever's Animator, and nothing here disables it again.
 */
#include "game/enemy/TheEndClownAnimator.h"

namespace game {

LB_REGISTER(TheEndClownAnimator)

void TheEndClownAnimator::Pose(int stay) {
    if (Animator* a = clown.Get()) a->SetInteger("AnimationStay", stay);
}

void TheEndClownAnimator::Idle() { Pose(IdleStay); }
void TheEndClownAnimator::Walk() { Pose(WalkStay); }
void TheEndClownAnimator::Attack() { Pose(AttackStay); }

void TheEndClownAnimator::Lever() {
    Pose(LeverStay);
    if (Animator* a = lever.Get()) a->SetEnabled(true);
}

}  // namespace game
