#include "game/world/ComputeGame.h"

#include <charconv>

#include "game/framework/ObjectTools.h"
#include "game/world/GameHead.h"

namespace game {

LB_REGISTER(ComputeGame)

void ComputeGame::SetParts(const Parts& p) {
    textScore = p.textScore;
    textRatingScore = p.textRatingScore;
    gameHeads.assign(p.gameHeads.begin(), p.gameHeads.end());
    sliderGame = p.sliderGame;
    animSafe = p.animSafe;
    soundOpenSafe = p.soundOpenSafe;
    boxName = p.boxName;
    gamePoint = p.gamePoint;
    explosionBomb = p.explosionBomb;
}

void ComputeGame::Run() {
    // Scheduled every frame on purpose: the heads keep starting for a second after the screen
    // closes, as the game always did.
    Invoke("Gameplay", kStartDelay);
}

void ComputeGame::Gameplay() {
    for (auto& head : gameHeads)
        if (head) head->isStartGame = true;
    const std::string shown = std::to_string(score);
    if (textScore) textScore->text = shown;
    if (Text* best = textRatingScore.Get()) {
        // A best score that is not a number yet counts as none.
        int previous = 0;
        const std::string& s = best->text;
        const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), previous);
        if (error != std::errc() || end != s.data() + s.size() || previous < score) best->text = shown;
    }
}

void ComputeGame::Win() {
    Animator& safe = *animSafe;
    safe.SetTrigger("Open");
    if (auto* source = safe.object().GetComponent<AudioSource>(); source && soundOpenSafe) source->PlayOneShot(soundOpenSafe);
    SetShown(boxName, false);
}

void ComputeGame::ExitGame() {
    if (sliderGame) sliderGame->SetValue(0);
    score = 0;
    for (auto& head : gameHeads) {
        if (!head) continue;
        head->isEnable = GameHead::Down;
        head->isStartGame = false;
    }
    SetShown(gamePoint, false);
    SetShown(explosionBomb, false);
}

}  // namespace game
