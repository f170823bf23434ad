#pragma once
// The front end's own interface, built from the engine's UI components so that it is drawn,
// hit-tested and pressed like the game's: the pause overlay (resume, return to menu) and the
// controls help. It lives in the area that survives scene loads.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/UI.h"

namespace desktop {

// The help title's colour: the screenshot test looks for it.
inline constexpr lb::Color kHelpTitleColor{1.0f, 0.8f, 0.1f, 1};
inline constexpr const char* kHelpTitle = "Controls";
inline constexpr int kOverlaySortingOrder = 30000;
// The preference that remembers the controls help was shown once; nothing in the game reads it.
inline constexpr const char* kHelpSeenKey = "DesktopControlsHelpSeen";
// Seconds of real time the help stays up when it opened by itself.
inline constexpr double kHelpAutoSeconds = 30;

class Overlay {
public:
    // Builds the overlay in the engine's current scene and moves it to the surviving area.
    Overlay(lb::Engine& engine, std::function<void()> onResume, std::function<void()> onMenu);

    void ShowPause(bool shown);
    bool pauseShown() const;
    void ToggleHelp();
    void ShowHelp(bool shown);
    bool helpShown() const;
    // Called every frame: the first time a scene with a player runs, the help opens by itself
    // (and the preference store remembers it at once); menus never get it unasked. An
    // automatically opened help closes after kHelpAutoSeconds.
    void Update(double unscaledTime);
    // The pause and help canvases, which fit every window shape by their own scaling.
    std::vector<lb::Canvas*> canvases() const;
    // The help lines, one per control (also what the tests read).
    static std::string HelpText();

private:
    lb::Engine& engine_;
    lb::Ref<lb::SceneObject> pause_, help_;
    double autoShownAt_ = -1;
};

}  // namespace desktop
