#include "game/world/WoodBlock.h"

#include "game/interaction/Inventor.h"
#include "game/world/ExitWatch.h"
#include "game/world/PickaxeButton.h"

namespace game {

LB_REGISTER(WoodBlock)

void WoodBlock::FixedRun() {
    if (!missing_.Check(*this, point.IsLive(), "point")) return;
    const float d = Vector3::Distance(transform().position(), point->transform().position());
    if (audioSource) audioSource->SetEnabled(d <= kSoundDistance);
    if (d > kButtonDistance) return;
    if (!missing_.Check(*this, playerInteract.IsLive(), "playerInteract") ||
        !missing_.Check(*this, inventor.IsLive(), "inventor"))
        return;

    if (AimsAtTagOf(*playerInteract, object())) {
        const std::string& held = inventor->tagItem;
        // One tool is held at a time: switching hands swaps the buttons rather than adding one.
        if (!held.empty() && held == tagKey && Offer(buttonUI)) {
            if (isAnotherWay) ShowIf(buttonUIAnother, false);
            return;
        }
        if (isAnotherWay && !held.empty() && held == tagKey2 && Offer(buttonUIAnother)) {
            ShowIf(buttonUI, false);
            return;
        }
    }
    ShowIf(buttonUI, false);
    if (isAnotherWay) ShowIf(buttonUIAnother, false);
}

bool WoodBlock::Offer(const Ref<SceneObject>& button) {
    if (!missing_.Check(*this, button.IsLive(), "the tool's button")) return false;
    // Either tool retires the first tool's hint: that is the one the hint marker points here for.
    if (PickaxeButton* pickaxe = button->GetComponent<PickaxeButton>()) pickaxe->tagItemHint = tagKey;
    button->SetActive(true);
    return true;
}

}  // namespace game
