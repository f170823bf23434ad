/*
 * WaitActiveHand schedules ActiveHand, which shows the hand and sets isActive; only then does Run
 * watch for secretKey to stop being live, fire "Off" and destroy this component.
 */
#include "game/enemy/SecretClownHand.h"

namespace game {

LB_REGISTER(SecretClownHand)

void SecretClownHand::WaitActiveHand() { Invoke("ActiveHand", kHandDelay); }

void SecretClownHand::ActiveHand() {
    if (SceneObject* h = hand.Get()) h->SetActive(true);
    else engine().log().Warning(DebugName() + ": SecretClownHand has no hand to show");
    isActive = true;
}

void SecretClownHand::Run() {
    if (!isActive || secretKey.IsLive()) return;
    if (Animator* a = anim.Get()) a->SetTrigger("Off");
    engine().Destroy(this);
}

}  // namespace game
