#include "game/world/PasswordPanel.h"

namespace game {

LB_REGISTER(PasswordPanel)

}  // namespace game
