#pragma once
// The three loading scenes ("LoadingMainMenu", "LoadingIntro", "LoadingGamePlay"): a loading
// screen with a tip that waits, then loads its target in the background; and the short intro
// scene ("Intro") told before the house, which the player may skip. A broken level's fallback
// scene passes on to the menu's loading scene.
#include "engine/core/Engine.h"

namespace game {

// Seconds the intro scene's story stays up before the house loads by itself.
inline constexpr float kIntroSeconds = 9;

void RegisterLoadingScenes(lb::Engine& engine);

}  // namespace game
