#include "game/world/ElevatorBox.h"

namespace game {

LB_REGISTER(ElevatorBox)

}  // namespace game
