#include "game/weapons/ImpactEffect.h"

namespace game {
LB_REGISTER(ImpactEffect)
}
