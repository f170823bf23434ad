#include "game/death/HealthManager.h"

namespace game {

LB_REGISTER(HealthManager)

}  // namespace game
