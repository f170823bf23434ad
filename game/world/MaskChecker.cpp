/*
 * Offers the fitting button while a mask is aimed at with either half in hand, and swaps in the
 * finished mask at the end. Run sets the button again each frame from the aim and the held item;
 * ObryadActive ends that cycle for good.
 */
#include "game/world/MaskChecker.h"

#include "engine/physics/Colliders.h"
#include "game/framework/ObjectTools.h"
#include "game/interaction/Inventor.h"
#include "game/interaction/ItemCatalogue.h"
#include "game/interaction/PlayerInteract.h"

namespace game {

LB_REGISTER(MaskChecker)

void MaskChecker::Run() {
    if (!missing_.Check(*this, buttonUI.IsLive(), "buttonUI") ||
        !missing_.Check(*this, playerInteract.IsLive(), "playerInteract") ||
        !missing_.Check(*this, inventor.IsLive(), "inventor"))
        return;
    Collider* aimed = playerInteract->hit.collider();
    const bool mask = aimed && aimed->object().CompareTag("PaperMask") && aimed->object().GetComponent<MaskChecker>();
    const std::string& held = inventor->tagItem;
    buttonUI->SetActive(mask && (held == Items::PartOfMask1 || held == Items::PartOfMask2));
}

// Removing the tag makes the aim test in Run fail, and disabling the component stops Run from
// touching the button again.
void MaskChecker::ObryadActive() {
    if (BoxCollider* box = GetComponent<BoxCollider>()) engine().Destroy(box);
    object().SetTag("Untagged");
    SetShown(buttonUI, false);
    SetShown(maskPassive, false);
    missing_.Check(*this, maskActive.IsLive(), "maskActive");
    SetShown(maskActive, true);
    SetEnabled(false);
}

}  // namespace game
