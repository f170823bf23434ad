/*
 * Shows the ticket help once, on the last balloon, and stops game time. A saved preference makes
 * Start remove the component in later sessions.
 */
#include "game/death/HelthTicketHelp.h"

#include "game/death/DethRespawn.h"
#include "game/death/HealthManager.h"
#include "game/flow/ConfigTimeGame.h"
#include "game/framework/PrefKeys.h"

namespace game {

LB_REGISTER(HelthTicketHelp)

void HelthTicketHelp::Start() {
    Preferences& prefs = engine().prefs();
    if (HasPref(prefs, PrefKeys::TicketHelp) && GetPref(prefs, PrefKeys::TicketHelp) == 1) engine().Destroy(this);
}

void HelthTicketHelp::Run() {
    if (dethRespawn->isEnemyDie || healthManager->healthAmount != 1) return;
    Preferences& prefs = engine().prefs();
    // Saved before the bar appears, so closing the game while reading doesn't bring it back.
    SetPref(prefs, PrefKeys::TicketHelp, 1);
    prefs.Save();
    for (auto& o : disableCanvas)
        if (o) o->SetActive(false);
    helpBar->SetActive(true);
    configTime->StopTime();
    engine().Destroy(this);
}

}  // namespace game
