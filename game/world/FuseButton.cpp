#include "game/world/FuseButton.h"

#include "game/interaction/Inventor.h"
#include "game/ui/HintPosition.h"
#include "game/world/ElevatorBox.h"

namespace game {

LB_REGISTER(FuseButton)

void FuseButton::OnPointerDown(const PointerEventData&) {
    if (!missing_.Check(*this, elevatorScr.IsLive(), "elevatorScr") || !missing_.Check(*this, inventor.IsLive(), "inventor") ||
        !missing_.Check(*this, hintPosition.IsLive(), "hintPosition"))
        return;
    // The button was shown a frame ago: without a fuse in the hand nothing goes into the box.
    if (inventor->tagItem != ElevatorBox::kFuse) {
        object().SetActive(false);
        return;
    }
    ConsumeHeldItem(*inventor, *hintPosition);  // retires the fuse's hint too
    elevatorScr->fuseInt += 1;
    elevatorScr->ElevatorState();
}

}  // namespace game
