/*
 * Casts a ray from the view point and, when it meets a numbered sigil, binds that sigil to the
 * button. Distance, hit, label and number must all pass; any failure leaves offered false and
 * hides the button.
 */
#include "game/world/OwnContolRay.h"

#include "engine/physics/Physics.h"
#include "game/framework/NameObject.h"
#include "game/world/ExitObryadChecker.h"
#include "game/world/OwnButton.h"

namespace game {

LB_REGISTER(OwnContolRay)

void OwnContolRay::FixedRun() {
    if (!missing_.Check(*this, buttonUI.IsLive(), "buttonUI") || !missing_.Check(*this, point.IsLive(), "point")) return;
    const Transform& view = point->transform();
    bool offered = false;
    if (Vector3::Distance(transform().position(), view.position()) < kWatchDistance) {
        RaycastHit hit;
        if (Physics::Raycast(view.position(), view.forward(), hit, kRayLength, Physics::AllLayers) && hit.object()) {
            NameObject* label = hit.object()->GetComponent<NameObject>();
            const int number = label ? ExitObryadChecker::OwnNumberOf(label->tagName) : 0;
            if (number != 0 && missing_.Check(*this, ownButton.IsLive(), "ownButton")) {
                // Number and label are set together, since the press adds one and marks the other.
                // They keep their last values while the button is hidden.
                ownButton->ownNumber = number;
                ownButton->nameObjectScr = label;
                offered = true;
            }
        }
    }
    buttonUI->SetActive(offered);
}

}  // namespace game
