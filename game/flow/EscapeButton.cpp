#include "game/flow/EscapeButton.h"

#include "game/flow/WinLevelSystem.h"

namespace game {

LB_REGISTER(EscapeButton)

void EscapeButton::OnPointerDown(const PointerEventData&) {
    WinLevelSystem& win = *winLevel;
    if (SceneObject* clown = enemy.Get()) clown->SetActive(false);
    if (escapeType >= 0 && static_cast<size_t>(escapeType) < escapeSounds.size()) {
        if (AudioSource* source = audioSource.Get(); source && escapeSounds[escapeType])
            source->PlayOneShot(escapeSounds[escapeType]);
    } else {
        engine().log().Warning("EscapeButton on \"" + object().Path() + "\": no escape sound for exit type " +
                               std::to_string(escapeType));
    }
    win.typeWin = escapeType;
    // The ladder always ends well, the elevator and the secret door never; the main door ends well
    // only when the clown was destroyed before.
    if (escapeType == kElevator || escapeType == kSecretDoor) win.isEnemyWin = false;
    else if (escapeType == kMineLadder) win.isEnemyWin = true;
    win.isWin = true;
}

}  // namespace game
