#include "game/ui/HintButton.h"

#include "game/interaction/Inventor.h"
#include "game/services/Ads.h"
#include "game/ui/HintPosition.h"

namespace game {

LB_REGISTER(HintButton)

void HintButton::OnPointerDown(const PointerEventData&) {
    // Checked before asking for a video, so that a mis-wired button never costs the player one.
    if (!hintPosition || !inventor) {
        engine().log().Warning("HintButton on \"" + object().Path() + "\": " +
                               (!hintPosition ? "hintPosition" : "inventor") + " is not set; the press does nothing");
        return;
    }
    Ads::RequestRewardedVideo(engine(), Ads::RewardOperation(*this, &HintButton::EnableHint));
}

void HintButton::EnableHint() {
    HintPosition& hints = *hintPosition;
    const std::string& held = inventor->tagItem;
    // Only an item that has a hint can be unlocked: an entry made up for any other item would
    // show the marker with no target to point at.
    auto it = hints.isActiveHints.find(held);
    if (it != hints.isActiveHints.end()) {
        it->second = true;
    } else {
        engine().log().Info("HintButton on \"" + object().Path() + "\": the reward arrived while holding " +
                            (held.empty() ? std::string("nothing") : "\"" + held + "\"") +
                            ", which has no hint; nothing unlocked");
    }
    hints.CheckHint();
}

}  // namespace game
