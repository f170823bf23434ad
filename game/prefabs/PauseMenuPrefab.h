#pragma once
// The in-game return and settings layers of a scene with a player: the pause button on the game
// interface opens the pause (resume, settings, controls help, main menu), the help button opens
// the controls help. Both freeze game time while shown.
#include "game/prefabs/PlayerPrefab.h"

namespace game {

class SoundVolume;

struct PauseMenuHandles {
    SceneObject* pauseButton = nullptr;  // "ButtonPause", on the game interface
    SceneObject* helpButton = nullptr;   // "ButtonHelp", on the game interface
    SceneObject* pauseMenu = nullptr;    // "PauseMenu"
    SceneObject* helpMenu = nullptr;     // "HelpMenu"
    SoundVolume* volume = nullptr;       // the settings layer's volume slider
};

PauseMenuHandles BuildPauseMenu(Scene& scene, const PlayerHandles& player);

}  // namespace game
