/*
 * Shows the shop entry chosen on the slider and delivers it once a rewarded video is earned.
 * ItemSelecter turns the slider value into itemId, which the name, description, picture and
 * delivery all share, and sets isNotEquipment. EquipmentItem uses that flag to either raise a
 * counter in the inventory or put the item into a slot, then refreshes the display.
 */
#include "game/ui/ShopManager.h"

#include <algorithm>
#include <cmath>

#include "game/interaction/Inventor.h"
#include "game/interaction/ItemCatalogue.h"
#include "game/services/Ads.h"
#include "game/ui/LanguageData.h"
#include "game/weapons/ImpactEffect.h"

namespace game {

LB_REGISTER(ShopManager)

void ShopManager::Start() { ItemSelecter(); }

std::string ShopManager::LanguageText(int id) const {
    return languageData ? languageData->Text(id) : std::string();
}

void ShopManager::ItemSelecter() {
    if (!selecter) {
        engine().log().Warning("ShopManager on \"" + object().Path() + "\": selecter is not set; nothing shown");
        return;
    }
    itemId = static_cast<int>(std::nearbyint(selecter->value()));  // the default rounding is ties to even
    // A chooser reaching past the list would index nothing: keep the last entry shown.
    const int count = static_cast<int>(std::min({itemNames.size(), itemDescriptions.size(), itemTags.size()}));
    if (itemId < 0 || itemId >= count) {
        engine().log().Warning("ShopManager on \"" + object().Path() + "\": chooser at " + std::to_string(itemId) +
                               " is outside the " + std::to_string(count) + " items");
        // With 5 items, 7 becomes 4 and -1 becomes 0. With none, the inner max keeps the upper
        // bound at 0, as clamp needs bounds in order, and the return below avoids indexing empty
        // lists.
        itemId = std::clamp(itemId, 0, std::max(count - 1, 0));
        if (count == 0) return;
    }
    if (itemNameUi) itemNameUi->text = LanguageText(itemNames[itemId]);
    if (itemDescriptionUi)
        itemDescriptionUi->text = "<color=#eb0000><b>" + LanguageText(descriptionName) + ": </b></color>\n" +
                                  LanguageText(itemDescriptions[itemId]);
    for (size_t i = 0; i < spriteItems.size(); ++i)
        if (SceneObject* sprite = spriteItems[i].Get()) sprite->SetActive(static_cast<int>(i) == itemId);
    // kCounterEntries holds positions in the item lists, so reordering the items means updating it
    // too.
    isNotEquipment = std::find(std::begin(kCounterEntries), std::end(kCounterEntries), itemId) != std::end(kCounterEntries);
}

void ShopManager::BuyForAds() {
    // EquipmentItem runs as the reward and reads itemId at that moment, not at the time of the
    // press.
    Ads::RequestRewardedVideo(engine(), Ads::RewardOperation(*this, &ShopManager::EquipmentItem));
}

void ShopManager::EquipmentItem() {
    if (audioSource && cashSound) audioSource->PlayOneShot(cashSound);
    // itemId is 0 when the lists are empty, so the size check is what stops that case.
    if (!inventor || itemId < 0 || itemId >= static_cast<int>(itemTags.size())) {
        engine().log().Warning("ShopManager on \"" + object().Path() + "\": no inventory or no item " +
                               std::to_string(itemId) + "; nothing delivered");
    } else if (isNotEquipment) {
        DeliverCounter(itemTags[itemId]);
    } else {
        DeliverToHand(itemTags[itemId]);
    }
    ItemSelecter();
}

void ShopManager::DeliverCounter(const std::string& item) {
    if (item == Items::SetOfLockPicks) inventor->picklockAmount += kLockPicksPerSet;
    else if (item == Items::BonusAttemptTicket) inventor->ticketAmount += 1;
}

// Fills the first empty place in the order tagItem, tagItem1, tagItem2. With all three taken, the
// held item gives way: a copy is dropped at pointDrop and the purchase takes the active slot.
void ShopManager::DeliverToHand(const std::string& item) {
    Inventor& inv = *inventor;
    if (inv.tagItem.empty()) {
        inv.ActiveSlot() = item;
    } else if (inv.tagItem1.empty()) {
        inv.tagItem1 = item;
    } else if (inv.tagItem2.empty()) {
        inv.tagItem2 = item;
    } else {
        // The held item falls quietly: a purchase must not call the clown over.
        if (pointDrop) {
            // Must come before ActiveSlot() is overwritten, while tagItem still names the item to
            // drop; templates are matched to it by object name.
            for (auto& tmpl : inv.dropItems) {
                if (!tmpl || tmpl->name != inv.tagItem) continue;
                SceneObject* copy =
                    engine().Instantiate(*tmpl, pointDrop->transform().position(), pointDrop->transform().rotation());
                if (auto* impact = copy ? copy->GetComponent<ImpactEffect>() : nullptr) impact->isNoize = false;
            }
        } else {
            engine().log().Warning("ShopManager on \"" + object().Path() + "\": pointDrop is not set; \"" + inv.tagItem +
                                   "\" is replaced without being dropped");
        }
        inv.ActiveSlot() = item;
    }
    // Both calls follow the slot change, whichever branch made it, so they work on the new
    // contents.
    inv.ItemChecker();
    inv.ItemActive();
}

}  // namespace game
