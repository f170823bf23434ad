#include "game/world/OwnButton.h"

#include "game/framework/NameObject.h"
#include "game/world/ExitObryadChecker.h"

namespace game {

LB_REGISTER(OwnButton)

void OwnButton::OnPointerDown(const PointerEventData&) {
    NameObject* sigil = nameObjectScr.Get();
    // The binding is up to a step old: a second press before the ray looks again would touch the
    // same sigil twice and spoil the attempt.
    if (!sigil || ExitObryadChecker::OwnNumberOf(sigil->tagName) == 0) return;
    if (!missing_.Check(*this, exitObryad.IsLive(), "exitObryad")) return;
    MeshRenderer* mesh = sigil->GetComponent<MeshRenderer>();
    if (!mesh) mesh = sigil->object().GetComponentInChildren<MeshRenderer>(true);
    if (mesh) mesh->material = activeMaterial;
    sigil->tagName = ExitObryadChecker::kOwnActive;
    exitObryad->ownNumber += std::to_string(ownNumber);
    exitObryad->OwnChecker();
}

}  // namespace game
