#include "game/world/ComputeGame.h"

namespace game {

LB_REGISTER(ComputeGame)

void ComputeGame::ExitGame() { score = 0; }

}  // namespace game
