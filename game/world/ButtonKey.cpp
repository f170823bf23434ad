/*
 * Unlocks the bound door when the held item's tag equals the door's tagKey. A press checks the
 * binding and the hand, then plays the saw or uses up the key, marks the door opened, switches the
 * effects the door asks for and hides the button. The missing_ checks each guard a single step, so
 * an absent sound or lamp does not stop the unlocking.
 */
#include "game/world/ButtonKey.h"

#include "game/interaction/Inventor.h"
#include "game/ui/HintPosition.h"

namespace game {

LB_REGISTER(ButtonKey)

void ButtonKey::OnPointerDown(const PointerEventData&) {
    Door* door = doorScr.Get();
    if (!door) return;
    Inventor& inv = *inventor;
    HintPosition& hints = *hintPosition;
    // The binding is a frame old: something may have taken the key out of the hand since.
    if (inv.tagItem.empty() || inv.tagItem != door->tagKey) {
        object().SetActive(false);
        return;
    }

    if (door->isHacksawDoor) {
        // ConsumeHeldItem is not called for the hacksaw, so its hint has to be retired here.
        hints.isDisableHints[inv.tagItem] = true;
        hints.CheckHint();
        if (missing_.Check(*this, animHacksaw.IsLive(), "animHacksaw")) animHacksaw->Play();
    } else {
        ConsumeHeldItem(inv, hints);
    }
    if (missing_.Check(*this, door->audioSource.IsLive(), "the door's audioSource"))
        door->audioSource->PlayOneShot(door->keySound);
    door->isOpened = true;

    if (door->isOpenObjectEffect && missing_.Check(*this, door->openObject.IsLive(), "the door's openObject"))
        door->openObject->SetActive(true);
    if (door->isIndicator) LightIndicator(*door);
    object().SetActive(false);
}

void ButtonKey::LightIndicator(Door& door) {
    // Both materials must be present before either lamp is touched; with only one in the list,
    // neither changes.
    if (!missing_.Check(*this, indicatorMat.size() >= 2, "indicatorMat (two materials)")) return;
    if (missing_.Check(*this, door.indicatorRendererRed.IsLive(), "the door's indicatorRendererRed"))
        door.indicatorRendererRed->material = indicatorMat[0];
    if (missing_.Check(*this, door.indicatorRendererGreen.IsLive(), "the door's indicatorRendererGreen"))
        door.indicatorRendererGreen->material = indicatorMat[1];
}

}  // namespace game
