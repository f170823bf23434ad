#pragma once
// Game code sees the engine layer's types by their plain names.
#include "engine/core/Core.h"

namespace game {
using namespace lb;
}  // namespace game
