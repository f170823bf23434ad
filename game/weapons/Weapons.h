#pragma once
// The weapons that keep ammunition, for the code that wires or checks all of them together.
#include "game/weapons/ButtonReloadAds.h"
#include "game/weapons/Neutralizer.h"
#include "game/weapons/Shotgun.h"
#include "game/weapons/Taser.h"
