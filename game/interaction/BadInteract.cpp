/*
 * On each run, takes the object PlayerInteract has in its aim and turns it into the state of the
 * two hide buttons. Offer passes the place to both the hide button and the one leave button, so
 * the two act on the same BadHide.
 */
#include "game/interaction/BadInteract.h"

#include "game/enemy/Enemy.h"
#include "game/interaction/BadButton.h"
#include "game/interaction/BadHide.h"
#include "game/interaction/ExitBadButton.h"
#include "game/interaction/PlayerInteract.h"

namespace game {

LB_REGISTER(BadInteract)

void BadInteract::Run() {
    SceneObject* seen = playerInteract->hit.object();
    // A place without a BadHide has nothing to hide in: offering its button would only fail.
    const bool hideable = seen && seen->GetComponent<BadHide>();
    const bool bed = hideable && seen->CompareTag("Bed");
    const bool locker = hideable && seen->CompareTag("Locker");
    if (bed) Offer(*buttonBed, *seen);
    else if (locker) Offer(*buttonLocker, *seen);
    else {
        buttonBed->object().SetActive(false);
        buttonLocker->object().SetActive(false);
    }
}

void BadInteract::Offer(BadButton& button, SceneObject& place) {
    const Enemy* clown = button.enemy.Get();
    // The limit is inclusive: a chasing clown at exactly 7 units refuses the place, one at 7.1
    // does not.
    const bool chased = clown && clown->evilTrigger &&
                        Vector3::Distance(clown->transform().position(), playerInteract->transform().position()) <= kRefusedDistance;
    if (chased) {
        button.object().SetActive(false);
        return;
    }
    // Not null here, because Run offers only objects that have a BadHide.
    BadHide* hide = place.GetComponent<BadHide>();
    button.badHide = hide;
    exitBedButton->badHide = hide;
    button.object().SetActive(true);
}

}  // namespace game
