#include "game/world/ButtonPartPuzzle.h"

#include "game/framework/ObjectTools.h"
#include "game/interaction/Inventor.h"
#include "game/interaction/ItemCatalogue.h"
#include "game/ui/HintPosition.h"
#include "game/world/MiniGame.h"

namespace game {

LB_REGISTER(ButtonPartPuzzle)

void ButtonPartPuzzle::OnPointerDown(const PointerEventData&) {
    Inventor& inv = *inventor;
    const std::string held = inv.tagItem;
    // The button was shown a frame ago: a hand changed since then fits nothing.
    const bool first = held == Items::PartOfThePuzzle1;
    if (!first && held != Items::PartOfThePuzzle2) {
        object().SetActive(false);
        return;
    }
    miniGame->activeGame += 1;
    SetShown(first ? partObj1 : partObj2, true);
    if (audioSource && sound) audioSource->PlayOneShot(sound);
    ConsumeHeldItem(inv, *hintPosition);  // retires the tile's hint too
}

}  // namespace game
