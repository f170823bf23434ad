#include "game/world/DestroyComputer.h"

namespace game {

LB_REGISTER(DestroyComputer)

void DestroyComputer::DestroySubwoofer() { object().SetTag("Untagged"); }
void DestroyComputer::DestroyProjector() { object().SetTag("Untagged"); }
void DestroyComputer::DestroyComputerBilly() { object().SetTag("Untagged"); }

}  // namespace game
