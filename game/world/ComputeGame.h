#pragma once
// The whack-a-head game on the computer. Declared here with what the death sequence calls; the
// heads, the hammer, the score texts and the safe still come with the mini-games.
#include "game/framework/MonoCache.h"

namespace game {

class ComputeGame : public MonoCache {
public:
    int score = 0;

    // Stops and resets the game (for now only the score; the heads and effects come with it).
    void ExitGame();

    LB_COMPONENT(ComputeGame, MonoCache, (score), (ExitGame))
};

}  // namespace game
