#include "game/world/ButtonLadderPart.h"

#include "game/interaction/Inventor.h"
#include "game/interaction/ItemCatalogue.h"
#include "game/ui/HintPosition.h"
#include "game/world/MineExitDoor.h"

namespace game {

LB_REGISTER(ButtonLadderPart)

void ButtonLadderPart::OnPointerDown(const PointerEventData&) {
    if (!missing_.Check(*this, mineExit.IsLive(), "mineExit") || !missing_.Check(*this, inventor.IsLive(), "inventor") ||
        !missing_.Check(*this, hintPosition.IsLive(), "hintPosition"))
        return;
    // The button was shown a frame ago: without a part in the hand nothing is fitted.
    if (inventor->tagItem != Items::PartOfTheLadder) {
        object().SetActive(false);
        return;
    }
    ConsumeHeldItem(*inventor, *hintPosition);  // retires the part's hint too
    if (missing_.Check(*this, audioSource.IsLive(), "audioSource")) audioSource->PlayOneShot(sound);
    mineExit->partsInt += 1;
    mineExit->PartsChecker();
}

}  // namespace game
