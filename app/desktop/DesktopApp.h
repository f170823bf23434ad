#pragma once
// The game in a window: SDL2 window and OpenGL 3.3 context, the same engine frame loop as the
// headless runner, input mapped onto the on-screen controls, OpenAL sound, pause overlay, and the
// screenshot mode used by automation.
#include <functional>
#include <string>

#include "engine/core/Engine.h"

namespace desktop {

struct DesktopOptions {
    std::string scene;       // the scene to start in
    std::string screenshot;  // write the last frame here and quit
    int frames = -1;         // frames to run before the screenshot (default 60)
    int width = 1280, height = 720;
    bool fullscreen = false;
    bool keepScene = false;  // draw the scene the engine already has (after a scenario)
    // Drives the session in place of the window's own loop (the play-bot shown in the window). It
    // gets a function that runs one frame of `dt` seconds in the window, the game and its picture,
    // and returns false once the window is closed; what it returns is the session's exit code.
    // The player's keys and mouse do not steer while it drives.
    std::function<int(const std::function<bool(double dt)>& frame)> driver;
};

// Exit code of the session; kNoWindow when no window or GL 3.3 context could be made (the caller
// runs headless instead). The reason has been printed.
inline constexpr int kNoWindow = -1;
int RunDesktop(lb::Engine& engine, const DesktopOptions& options);

}  // namespace desktop
