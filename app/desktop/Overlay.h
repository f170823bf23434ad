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

// The overlay's words in one language.
struct OverlayTexts {
    std::string title = kHelpTitle, paused = "Paused", resume = "Resume", menu = "Main menu";
    std::vector<std::string> help;  // one line per control
};

// One entry per language id (0 English ... 12), read from "desktop/overlay_texts.json" in the
// packaged content. A missing or broken file, or a broken entry, is reported once and English
// stands in; the table always has the thirteen entries.
std::vector<OverlayTexts> LoadOverlayTexts(lb::Engine& engine);
// The same table from the text of such a file (none: the file is missing).
std::vector<OverlayTexts> ParseOverlayTexts(const std::string* text, lb::Log& log);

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
    // The help lines, one per control, in English.
    static std::string HelpText();
    // The language the overlay speaks now (the stored "Language", as the game's scenes read it).
    int language() const { return language_; }

private:
    // Rewrites the texts when the stored language has changed.
    void Translate();

    lb::Engine& engine_;
    lb::Ref<lb::SceneObject> pause_, help_;
    lb::Ref<lb::Text> title_, helpLines_, paused_, resume_, menu_;
    std::vector<OverlayTexts> texts_;
    int language_ = -1;
    double autoShownAt_ = -1;
};

}  // namespace desktop
