#pragma once
// "MainMenu": a small dark room the menu camera moves around in. The main view (title, play,
// settings, controls, quit, records, language, links) faces the clown; the play view (difficulty,
// intro toggle, start) faces the television; the controls view faces the help board. The rate
// prompt and the services that start once per run live here too.
#include "engine/core/Engine.h"

namespace game {

// The camera's controller: triggers "Play", "Control" and "Back"; each move ends in the event
// that shows the next view.
inline constexpr const char* kMenuCameraController = "MenuCamera";
inline constexpr float kMenuCameraMoveSeconds = 1.2f;
inline constexpr float kMenuOpeningSeconds = 1.5f;

void BuildMainMenuScene(lb::Scene& scene);
void RegisterMainMenuScene(lb::Engine& engine);

}  // namespace game
