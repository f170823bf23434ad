/*
 * Handles the press that clears the barricade: it checks the held tool again, retires that tool's
 * hint, tells the exit watcher, then destroys the barricade and lets the planks fall. A missing
 * inventory or hint position stops the press before anything changes, while a missing sound source
 * or exit watcher only skips its own step.
 */
#include "game/world/WoodBlockButton.h"

#include "engine/physics/Rigidbody.h"
#include "game/framework/TimeDestroy.h"
#include "game/interaction/Inventor.h"
#include "game/ui/HintPosition.h"
#include "game/world/ExitDoorStatus.h"
#include "game/world/WoodBlock.h"

namespace game {

LB_REGISTER(WoodBlockButton)

void WoodBlockButton::OnPointerDown(const PointerEventData&) {
    if (!missing_.Check(*this, inventor.IsLive(), "inventor") || !missing_.Check(*this, hintPosition.IsLive(), "hintPosition"))
        return;
    // The button was shown a frame ago: the tool may have left the hand since.
    WoodBlock* watcher = woodBlock ? woodBlock->GetComponent<WoodBlock>() : nullptr;
    // Only tagKey counts here, not tagKey2. With no WoodBlock to ask, the press goes through.
    if (watcher && (inventor->tagItem.empty() || inventor->tagItem != watcher->tagKey)) {
        object().SetActive(false);
        return;
    }
    // Set first, so that CheckHint runs with the flag in place.
    hintPosition->isDisableHints[inventor->tagItem] = true;
    hintPosition->CheckHint();
    if (missing_.Check(*this, audioSource.IsLive(), "audioSource")) audioSource->PlayOneShot(sound);
    if (missing_.Check(*this, statusExitDoor.IsLive(), "statusExitDoor")) statusExitDoor->openWoodBlock = true;
    if (anim) anim->Play();
    if (woodBlock) engine().Destroy(woodBlock.Get());
    // The loose planks drop to the floor and are frozen where they land.
    for (const Ref<SceneObject>& plank : woodPlank) {
        if (!plank) continue;
        // Without a collider the falling plank would pass through the floor.
        if (auto* box = plank->GetComponent<BoxCollider>()) box->SetEnabled(true);
        if (auto* body = plank->GetComponent<Rigidbody>()) body->SetUseGravity(true);
        if (auto* freeze = plank->GetComponent<DestroyRigidbody>()) freeze->SetEnabled(true);
    }
    engine().log().Info("the player pries the planks off the exit");
    object().SetActive(false);
}

}  // namespace game
