/*
 * Counts taps down from kArmed and frees the player on the last one, with a picture for each step.
 */
#include "game/enemy/ButtonTrap.h"

#include "game/enemy/Trap.h"

namespace game {

LB_REGISTER(ButtonTrap)

void ButtonTrap::ShowPicture(size_t index) {
    // A short sprite list only leaves the old picture; the tap still counts.
    if (index >= sprites.size()) return;
    if (auto* image = GetComponent<Image>()) image->sprite = sprites[index];
}

void ButtonTrap::OnPointerDown(const PointerEventData&) {
    if (audioSource && sound) audioSource->PlayOneShot(sound);
    if (tapId > 1) {
        const int old = tapId;
        tapId -= 1;
        // From 5 down to 2 the pictures run 1 to 4; values above 6 have none.
        if (old <= 6) ShowPicture(static_cast<size_t>(6 - old));
        return;
    }
    ShowPicture(0);
    // Rearmed before the release, so the next trap again needs five taps.
    tapId = kArmed;
    if (Trap* trap = trapScr.Get()) trap->OnPassive();
}

}  // namespace game
