/*
 * Switches the engine's time scale between 0, frozen, and 1, normal speed.
 */
#include "game/flow/ConfigTimeGame.h"

namespace game {

LB_REGISTER(ConfigTimeGame)

void ConfigTimeGame::StopTime() { engine().SetTimeScale(0); }

void ConfigTimeGame::ActiveTime() { engine().SetTimeScale(1); }

}  // namespace game
