#pragma once
// The engine core with the JSON library and the field codecs: for code that reads or writes data
// (layouts, prefab parameters, scenarios, tests). Component headers include the lighter
// game/framework/GameTypes.h or the module headers, which keep the JSON library out.
#include "engine/core/Engine.h"
#include "engine/core/FieldJson.h"
#include "engine/core/Reflection.h"
#include "engine/core/AppState.h"
