/*
 * Ends the clown's threat when an object tagged "Clown" enters the volume. OnTriggerEnter changes
 * the effects and sounds, StopClown freezes the clown in its dead pose, and SwitchToGoodEnding
 * sets the flags that the level and death systems read. The trigger then destroys its own object,
 * so the whole sequence runs from a single entry.
 */
#include "game/death/TriggerDeadClown.h"

#include "engine/physics/Colliders.h"
#include "game/death/DethRespawn.h"
#include "game/death/HealthManager.h"
#include "game/enemy/Destability.h"
#include "game/enemy/Enemy.h"
#include "game/enemy/ReplicyClown.h"
#include "game/enemy/SecretClownHand.h"
#include "game/flow/WinLevelSystem.h"
#include "game/framework/ObjectTools.h"

namespace game {

LB_REGISTER(TriggerDeadClown)

void TriggerDeadClown::OnTriggerEnter(Collider& other) {
    if (!other.object().CompareTag("Clown")) return;
    SetShown(attackAmbient, false);
    missing_.Check(*this, fireEffect.IsLive(), "fireEffect");
    SetShown(fireEffect, true);
    StopClown();
    SwitchToGoodEnding();
    if (missing_.Check(*this, replicyClown.IsLive(), "replicyClown")) replicyClown->StartDeadReplicy();
    for (auto& w : weapons) SetShown(w, false);
    for (auto& ui : disableUI) SetShown(ui, false);
    SetShown(maskEffect, false);
    SetShown(clownMarkEffect, false);
    if (missing_.Check(*this, secretHand.IsLive(), "secretHand")) secretHand->WaitActiveHand();
    // The defeat happens once.
    engine().Destroy(&object());
}

// Nothing moves the clown again: it stays where it fell.
void TriggerDeadClown::StopClown() {
    if (missing_.Check(*this, enemy.IsLive(), "enemy")) enemy->SetEnabled(false);
    // Destability has to go off along with Enemy: a stun still running would, on ending, resume
    // the agent, switch Enemy back on and start a chase.
    if (missing_.Check(*this, destability.IsLive(), "destability")) destability->SetEnabled(false);
    if (missing_.Check(*this, agent.IsLive(), "agent")) agent->SetEnabled(false);
    if (missing_.Check(*this, animator.IsLive(), "animator")) animator->SetBool("Dead", true);
}

void TriggerDeadClown::SwitchToGoodEnding() {
    if (missing_.Check(*this, winLevel.IsLive(), "winLevel")) winLevel->isEnemyWin = true;
    // WoodenMask reads this flag too: once it is set, showing or hiding the mask leaves the
    // revealed objects as they are.
    if (missing_.Check(*this, dethRespawn.IsLive(), "dethRespawn")) dethRespawn->isEnemyDie = true;
    // The icons are not redrawn: from now on only a held ticket saves the player, and it is not spent.
    if (missing_.Check(*this, healthManager.IsLive(), "healthManager")) healthManager->healthAmount = 1;
}

}  // namespace game
