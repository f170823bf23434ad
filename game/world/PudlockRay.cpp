/*
 * Sorts the aimed object by tag each frame to offer the padlock or the clock button. For a padlock
 * it also passes the lock and its secret on, so the picking code works on the one in view.
 */
#include "game/world/PudlockRay.h"

#include "game/interaction/Inventor.h"
#include "game/interaction/PlayerInteract.h"
#include "game/world/Pudlock.h"
#include "game/world/PudlockSystem.h"

namespace game {

LB_REGISTER(PudlockRay)

static void Show(const Ref<SceneObject>& button, bool shown) {
    if (SceneObject* b = button.Get()) b->SetActive(shown);
}

void PudlockRay::Run() {
    PlayerInteract* aim = playerInteract.Get();
    SceneObject* target = aim ? aim->hit.object() : nullptr;
    if (!target) {
        Show(buttonPudlock, false);
        Show(buttonClock, false);
        return;
    }
    if (target->CompareTag("Pudlock")) {
        Pudlock* lock = target->GetComponent<Pudlock>();
        if (lock) {
            // The binding happens before the picks are counted, so it is set even when too few are
            // held and the button stays hidden.
            pudlockScr = lock;
            if (PudlockSystem* system = pudlockSystem.Get()) system->unlockInt = lock->unlockNumber;
        }
        const Inventor* inv = inventor.Get();
        Show(buttonPudlock, lock && inv && inv->picklockAmount >= kPicksToStart);
    } else if (target->CompareTag("WatchClock")) {
        Show(buttonClock, true);
    } else {
        Show(buttonPudlock, false);
        Show(buttonClock, false);
    }
}

}  // namespace game
