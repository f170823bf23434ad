#include "game/enemy/Spider.h"

namespace game {

LB_REGISTER(Spider)

void Spider::Die() { engine().Destroy(&object()); }

}  // namespace game
