/*
 * A press reads the NameObject label of the aimed object and picks one of three outcomes: a
 * counter goes up, a box is opened, or the item goes into the active hand. All of them end with
 * the same sound and the removal of the aimed item. The hand path works through Inventor, changing
 * the slot first and then refreshing what depends on it.
 */
#include "game/interaction/ButtonInteract.h"

#include "engine/core/Reflection.h"
#include "game/enemy/Enemy.h"
#include "game/framework/NameObject.h"
#include "game/interaction/Inventor.h"
#include "game/interaction/PlayerInteract.h"
#include "game/player/PosMarker.h"
#include "game/ui/GiftPresent.h"
#include "game/ui/HintPosition.h"

namespace game {

LB_REGISTER(ButtonInteract)

void ButtonInteract::OnPointerDown(const PointerEventData&) {
    PlayerInteract& aim = *playerInteract;
    SceneObject* aimed = aim.hit.object();
    if (!aimed) throw MissingReferenceError("the pick-up button was pressed with nothing in the aim");
    NameObject* label = aimed->GetComponent<NameObject>();
    if (!label) throw MissingReferenceError("\"" + aimed->Path() + "\" has no NameObject");
    const std::string item = label->tagName;
    Inventor& inv = *inventor;

    if (item == "Lock pick") {
        inv.picklockAmount += 1;
    } else if (item == "Set of lock picks") {
        inv.picklockAmount += 3;
    } else if (item == "Bonus attempt ticket") {
        inv.ticketAmount += 1;
    } else if (item == "Gift box") {
        giftPresent->pointBox = aim.itemObject;
        giftPresent->Present();
    } else if (item == "Screamer box") {
        giftPresent->pointBox = aim.itemObject;
        giftPresent->PresentScreamer();
        CallClownToPlayer();
    } else {
        // Any label not listed above counts as something to hold.
        TakeIntoHand();
    }
    audioSource->PlayOneShot(sound);
    // Comes last because the box branches still hand this object to giftPresent.
    engine().Destroy(aim.itemObject.Get());
}

// The held item is put down where the player stands and the aimed one takes its place.
void ButtonInteract::TakeIntoHand() {
    Inventor& inv = *inventor;
    Transform& drop = pointDrop->transform();
    // tagItem still names the old item here, as it changes only in ItemChecker below. Templates
    // are matched by object name.
    for (auto& tmpl : inv.dropItems)
        if (tmpl && tmpl->name == inv.tagItem) engine().Instantiate(*tmpl, drop.position(), drop.rotation());
    // The slot must be written before ItemChecker, which copies it into tagItem for ItemActive and
    // the hints to use.
    inv.ActiveSlot() = tagName;
    animator->SetTrigger("PickUp");
    inv.ItemChecker();
    inv.ItemActive();
    hintPosition->CheckHint();
}

// A scare box is loud: the clown comes to where it was opened.
void ButtonInteract::CallClownToPlayer() {
    // Called before playerPose is read below, so keep the order.
    posMarker->CheckPose();
    enemy->CallTo(posMarker->playerPose->transform().position());
}

}  // namespace game
