/*
 * Shows the lockpick help once, when the player drops to one pick or none after having had at
 * least two. Run arms and schedules it; HelpBarActive records it in the preferences, so Awake
 * removes the component on later loads.
 */
#include "game/world/LockPicksHelp.h"

#include "game/flow/ConfigTimeGame.h"
#include "game/framework/PrefKeys.h"
#include "game/interaction/Inventor.h"

namespace game {

LB_REGISTER(LockPicksHelp)

void LockPicksHelp::Awake() {
    const Preferences& prefs = engine().prefs();
    if (prefs.HasKey(PrefKeys::LockPicksHelp.name) && prefs.GetInt(PrefKeys::LockPicksHelp.name) == 1)
        engine().Destroy(this);
}

void LockPicksHelp::Run() {
    const Inventor* inv = inventor.Get();
    if (!inv) return;
    // Stays set once reached, so starting with 0 or 1 picks does not trigger the help, while going
    // from 2 to 1 does.
    if (inv->picklockAmount >= 2) isActiveScript = true;
    // One pending call is enough: the first one shows the help and removes this component.
    if (isActiveScript && inv->picklockAmount <= 1 && !IsInvoking("HelpBarActive")) Invoke("HelpBarActive", kDelay);
}

void LockPicksHelp::HelpBarActive() {
    Preferences& prefs = engine().prefs();
    prefs.SetInt(PrefKeys::LockPicksHelp.name, 1);
    prefs.Save();
    for (const Ref<SceneObject>& o : disableCanvas)
        if (SceneObject* c = o.Get()) c->SetActive(false);
    if (SceneObject* bar = helpBar.Get()) bar->SetActive(true);
    if (ConfigTimeGame* time = configTime.Get()) time->StopTime();
    engine().Destroy(this);
}

}  // namespace game
