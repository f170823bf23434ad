/*
 * Adds one turn to this button's entry in the MiniGame, then has the game check the whole set.
 */
#include "game/world/ButtonRotateGame.h"

#include "game/world/MiniGame.h"

namespace game {

LB_REGISTER(ButtonRotateGame)

void ButtonRotateGame::OnPointerDown(const PointerEventData&) {
    if (audioSource && sound) audioSource->PlayOneShot(sound);
    MiniGame& game = *miniGame;
    // The sign is tested first, since a negative id cast to size_t becomes huge.
    if (idButton < 0 || static_cast<size_t>(idButton) >= game.idPassword.size()) return;
    game.idPassword[static_cast<size_t>(idButton)] += 1;
    game.PasswordChecker();
}

}  // namespace game
