/*
 * Carries out the whole break in one call, whether it comes from a press or from other code. The
 * noise call and the hint come first, then the sound, the animations and the removal of the
 * obstacle, and last the button's own object goes inactive.
 */
#include "game/world/PickaxeButton.h"

#include "game/enemy/Enemy.h"
#include "game/interaction/Inventor.h"
#include "game/player/PosMarker.h"
#include "game/ui/HintPosition.h"

namespace game {

LB_REGISTER(PickaxeButton)

void PickaxeButton::OnPointerDown(const PointerEventData&) { ActivateEvent(); }

void PickaxeButton::ActivateEvent() {
    // A quiet obstacle stops at the first test, so it needs neither marker nor enemy.
    if (isNoize && missing_.Check(*this, posMarker.IsLive(), "posMarker") && missing_.Check(*this, enemy.IsLive(), "enemy")) {
        posMarker->CheckPose();
        if (missing_.Check(*this, posMarker->playerPose.IsLive(), "the PosMarker's playerPose"))
            enemy->CallTo(posMarker->playerPose->transform().position());
    }
    if (hintPosition && !tagItemHint.empty()) {
        // The hint is marked as disabled before CheckHint runs.
        hintPosition->isDisableHints[tagItemHint] = true;
        hintPosition->CheckHint();
    }
    if (missing_.Check(*this, audioSource.IsLive(), "audioSource")) audioSource->PlayOneShot(sound);
    if (anim) anim->Play();
    if (destroyStone) engine().Destroy(destroyStone.Get());
    if (animator) animator->SetEnabled(true);
    if (colider) engine().Destroy(colider.Get());
    engine().log().Info("the obstacle \"" + (destroyStone ? destroyStone->name : object().name) + "\" breaks");
    object().SetActive(false);
}

}  // namespace game
