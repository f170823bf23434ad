#include "game/world/Pudlock.h"

namespace game {

LB_REGISTER(Pudlock)

void Pudlock::PudlockDestroy() { engine().Destroy(&object()); }

}  // namespace game
