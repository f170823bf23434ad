#include "game/enemy/ClownRobot.h"

namespace game {

LB_REGISTER(ClownRobot)

void ClownRobot::Destroy() { engine().log().Warning(DebugName() + ": the robot clown's destruction is not built yet"); }

}  // namespace game
