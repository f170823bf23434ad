#include "game/enemy/ReplicyClown.h"

#include "game/enemy/Enemy.h"

namespace game {

LB_REGISTER(ReplicyClown)

void ReplicyClown::StartSprayReplicy() {}
void ReplicyClown::StartShotReplicy() {}
void ReplicyClown::StartComputerReplicy() {}
void ReplicyClown::StartDeadReplicy() {}

}  // namespace game
