#pragma once
// The front end's own interface, built from the engine's UI components so that it is drawn,
// hit-tested and pressed like the game's: the pause overlay (resume, return to menu) and the
// controls help. It lives in the area that survives scene loads.
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/UI.h"

namespace desktop {

// The help title's colour: the screenshot test looks for it.
inline constexpr lb::Color kHelpTitleColor{1.0f, 0.8f, 0.1f, 1};
inline constexpr const char* kHelpTitle = "Controls";
inline constexpr int kOverlaySortingOrder = 30000;

class Overlay {
public:
    // Builds the overlay in the engine's current scene and moves it to the surviving area.
    Overlay(lb::Engine& engine, std::function<void()> onResume, std::function<void()> onMenu);

    void ShowPause(bool shown);
    bool pauseShown() const;
    void ToggleHelp();
    void ShowHelp(bool shown);
    bool helpShown() const;
    // The help lines, one per control (also what the tests read).
    static std::string HelpText();

private:
    lb::Ref<lb::SceneObject> pause_, help_;
};

}  // namespace desktop
