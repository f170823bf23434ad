#pragma once
// Game code sees the engine layer's types by their plain names. Light on purpose: every component
// includes it, so the JSON library is only declared here (data code includes engine/core/Core.h).
#include "engine/core/AppState.h"
#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"

namespace game {
using namespace lb;
}  // namespace game
