/*
 * The press and the per-frame Run can both request the scene, and isSkipButton decides which of
 * the two is live.
 */
#include "game/flow/LoadScene.h"

namespace game {

LB_REGISTER(LoadScene)

void LoadScene::OnPointerDown(const PointerEventData&) {
    if (isSkipButton) engine().LoadScene(sceneName);
}

void LoadScene::Run() {
    if (isSkipButton || requested_) return;
    if (isTimer) {
        timer -= engine().deltaTime();
        if (timer > 0) return;
    }
    requested_ = true;
    engine().LoadScene(sceneName);
}

}  // namespace game
