/*
 * Draws one of the set pieces at random, activates it or logs a warning if that slot is empty,
 * then removes itself.
 */
#include "game/death/RandomDeadScene.h"

namespace game {

LB_REGISTER(RandomDeadScene)

void RandomDeadScene::Start() {
    const int r = engine().random().Range(0, kScenes);
    if (static_cast<size_t>(r) < scenes.size() && scenes[static_cast<size_t>(r)])
        scenes[static_cast<size_t>(r)]->SetActive(true);
    else
        engine().log().Warning(object().Path() + ": RandomDeadScene has no scene " + std::to_string(r) + " to show");
    engine().Destroy(this);
}

}  // namespace game
