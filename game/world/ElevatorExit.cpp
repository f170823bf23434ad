#include "game/world/ElevatorExit.h"

namespace game {

LB_REGISTER(ElevatorExit)

}  // namespace game
