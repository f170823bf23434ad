/*
 * Steps one head through its states on a random timer, showing the sprite picked by isBomb while
 * it is up; nothing moves, the timer included, until isStartGame is set.
 */
#include "game/world/GameHead.h"

namespace game {

LB_REGISTER(GameHead)

void GameHead::SetParts(Animator* animator, std::vector<std::string> sprites, Image* image) {
    anim = animator;
    spriteState = std::move(sprites);
    headImage = image;
}

void GameHead::Start() { isEnable = engine().random().Range(0, 2); }

void GameHead::Run() {
    if (!isStartGame) return;
    if (isEnable == Rising) isEnable = Up;
    if (isEnable == Down) {
        if (anim) anim->SetBool("Head", false);
    } else if (isEnable == Up) {
        const size_t look = static_cast<size_t>(isBomb);
        if (headImage && look < spriteState.size()) headImage->sprite = spriteState[look];
        if (anim) anim->SetBool("Head", true);
    }

    if (timer <= 0) {
        isBomb = engine().random().Range(0, 2);
        // Up 0 becomes Down 1, and Down becomes Rising 2, which the next Run turns back into 0.
        isEnable += 1;
        timer = engine().random().Range(kShortest, kLongest);
    } else {
        timer -= engine().deltaTime();
    }
}

}  // namespace game
