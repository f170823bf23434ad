#include "game/world/ButtonPicture.h"

#include "game/interaction/Inventor.h"
#include "game/interaction/ItemCatalogue.h"
#include "game/ui/HintPosition.h"
#include "game/world/Picture.h"

namespace game {

LB_REGISTER(ButtonPicture)

void ButtonPicture::OnPointerDown(const PointerEventData&) {
    if (!missing_.Check(*this, pictureScr.IsLive(), "pictureScr") || !missing_.Check(*this, inventor.IsLive(), "inventor") ||
        !missing_.Check(*this, hintPosition.IsLive(), "hintPosition"))
        return;
    // The button was shown a frame ago: with the part gone from the hand nothing is fitted.
    if (inventor->tagItem != Items::PartOfThePicture) {
        object().SetActive(false);
        return;
    }
    ConsumeHeldItem(*inventor, *hintPosition);  // retires the part's hint too
    pictureScr->partInt += 1;
    pictureScr->PictureState();
}

}  // namespace game
