#include "game/world/GeneratorButtons.h"

#include "game/interaction/Inventor.h"
#include "game/ui/HintPosition.h"
#include "game/world/Generator.h"

namespace game {

LB_REGISTER(GeneratorButtons)

void GeneratorButtons::PlayOnce(const std::shared_ptr<AudioClip>& clip) {
    if (missing_.Check(*this, audioSource.IsLive(), "audioSource")) audioSource->PlayOneShot(clip);
}

void GeneratorButtons::OnPointerDown(const PointerEventData&) {
    Generator* g = generator.Get();
    if (missing_.Check(*this, g != nullptr, "generator")) {
        if (isFinalButton) {
            PlayOnce(starterSound);
            g->StartGenerator();
        } else {
            UseItem(*g);
        }
    }
    object().SetActive(false);
}

void GeneratorButtons::UseItem(Generator& g) {
    if (!missing_.Check(*this, inventor.IsLive(), "inventor") || !missing_.Check(*this, hintPosition.IsLive(), "hintPosition"))
        return;
    Inventor& inv = *inventor;
    HintPosition& hints = *hintPosition;
    const std::string held = inv.tagItem;
    // The button was shown a frame ago; only an item that is actually used here loses its hint,
    // and an empty hand never counts as the arm or the petrol.
    if (!held.empty() && held == g.tagKey) {
        ConsumeHeldItem(inv, hints);  // retires its hint too
        g.isHandle = true;
        PlayOnce(handleSound);
    } else if (!held.empty() && held == g.tagKey2) {
        hints.isDisableHints[held] = true;
        hints.CheckHint();
        g.isCanister = true;
        PlayOnce(gasolineSound);
        if (missing_.Check(*this, anim.IsLive(), "anim")) anim->Play();
        // The canister stays in the hand.
    }
    g.GeneratorEngine();
}

}  // namespace game
