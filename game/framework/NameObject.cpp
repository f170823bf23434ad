/*
 * Holds only the class registration; the component has no behaviour of its own.
 */
#include "game/framework/NameObject.h"

namespace game {
LB_REGISTER(NameObject)
}
