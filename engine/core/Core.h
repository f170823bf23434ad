#pragma once
// Everything a component source file needs from the engine core.
#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/core/AppState.h"
