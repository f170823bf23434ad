/*
 * A press moves the held mask half from the hand onto the mask. The held tag picks which model to
 * show, MaskChecker keeps the count of fitted halves, and the item is used up last.
 */
#include "game/world/ButtonMaskPart.h"

#include "game/interaction/Inventor.h"
#include "game/interaction/ItemCatalogue.h"
#include "game/ui/HintPosition.h"
#include "game/world/MaskChecker.h"

namespace game {

LB_REGISTER(ButtonMaskPart)

void ButtonMaskPart::OnPointerDown(const PointerEventData&) {
    if (!missing_.Check(*this, maskChecker.IsLive(), "maskChecker") || !missing_.Check(*this, inventor.IsLive(), "inventor") ||
        !missing_.Check(*this, hintPosition.IsLive(), "hintPosition"))
        return;
    const std::string held = inventor->tagItem;
    // The button was shown a frame ago: with no half in the hand nothing is fitted.
    if (held != Items::PartOfMask1 && held != Items::PartOfMask2) {
        object().SetActive(false);
        return;
    }
    RetireHeldHint(*inventor, *hintPosition);
    const Ref<SceneObject>& half = held == Items::PartOfMask1 ? rightMask : leftMask;
    // An unset model skips only the showing: the count still rises and the item is still used up.
    if (missing_.Check(*this, half.IsLive(), held == Items::PartOfMask1 ? "rightMask" : "leftMask")) half->SetActive(true);
    maskChecker->maskPartCount += 1;
    // A count of 1 waits for the other half; reaching 2 calls ObryadActive.
    if (maskChecker->maskPartCount > 1) maskChecker->ObryadActive();
    ConsumeHeldItem(*inventor, *hintPosition);
    if (missing_.Check(*this, audioSource.IsLive(), "audioSource")) audioSource->PlayOneShot(sound);
}

}  // namespace game
