#include "game/world/PickaxeButton.h"

namespace game {

LB_REGISTER(PickaxeButton)

void PickaxeButton::ActivateEvent() { engine().log().Warning(DebugName() + ": clearing a barricade is not built yet"); }

}  // namespace game
