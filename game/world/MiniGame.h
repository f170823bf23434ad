#pragma once
// The tile-puzzle box.
// The aim reads how many tiles are fitted and its prompt; the puzzle comes with the mini-games.
#include "game/framework/MonoCache.h"

namespace game {

class MiniGame : public MonoCache {
public:
    std::vector<int> idPassword;  // each tile's quarter turns
    int activeGame = 0;  // missing tiles fitted; the panel is offered at 2
    int textNeed = 0;

    LB_COMPONENT(MiniGame, MonoCache, (idPassword, activeGame, textNeed), ())
};

}  // namespace game
