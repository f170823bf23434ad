#include "game/world/Book.h"

namespace game {

LB_REGISTER(Book)

}  // namespace game
