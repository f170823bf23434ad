/*
 * Handles a press of the exit-key button: it checks the references and the held key, then retires
 * the key's hint, opens the door and uses up the key. The key goes last because the inventory's
 * tagItem has to name it until then.
 */
#include "game/world/ButtonExitKey.h"

#include "game/interaction/Inventor.h"
#include "game/ui/HintPosition.h"
#include "game/world/ExitDoor.h"

namespace game {

LB_REGISTER(ButtonExitKey)

void ButtonExitKey::OnPointerDown(const PointerEventData&) {
    if (!missing_.Check(*this, exitDoor.IsLive(), "exitDoor") || !missing_.Check(*this, inventor.IsLive(), "inventor") ||
        !missing_.Check(*this, hintPosition.IsLive(), "hintPosition"))
        return;
    // The button was shown a frame ago: without the key in the hand the door stays shut.
    if (inventor->tagItem.empty() || inventor->tagItem != exitDoor->tagKey) {
        object().SetActive(false);
        return;
    }
    hintPosition->isDisableHints[inventor->tagItem] = true;
    hintPosition->CheckHint();
    // A missing source costs only the sound; the unlocking goes on.
    if (missing_.Check(*this, audioSource.IsLive(), "audioSource")) audioSource->PlayOneShot(sound);
    if (missing_.Check(*this, exitDoor->openObject.IsLive(), "the exit door's openObject")) exitDoor->openObject->SetActive(true);
    exitDoor->DoorStatus();
    ConsumeHeldItem(*inventor, *hintPosition);
    engine().log().Info("the player unlocks the exit \"" + exitDoor->object().name + "\"");
}

}  // namespace game
