#pragma once
// The front end's own interface, built from the engine's UI components so that it is drawn,
// hit-tested and pressed like the game's: the sponsored break of a rewarded video (which the
// local ad service only simulates), and the keyboard and gamepad lines added under the game's own
// controls help. The pause and the help themselves are the game's layers; the window drives them.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/UI.h"

namespace desktop {

inline constexpr int kOverlaySortingOrder = 30000;
// The preference that remembers the controls help was shown once; nothing in the game reads it.
inline constexpr const char* kHelpSeenKey = "DesktopControlsHelpSeen";
// The game's buttons that open and close its controls help.
inline constexpr const char* kHelpButton = "ButtonHelp";
inline constexpr const char* kHelpCloseButton = "ButtonCloseHelp";
// The game's layer that carries the in-game controls help, where the key lines are added.
inline constexpr const char* kHelpLayers[] = {"HelpMenu"};
inline constexpr const char* kKeyLinesName = "DesktopKeys";

// The overlay's words in one language.
struct OverlayTexts {
    std::string sponsored = "Sponsored break", close = "Close";
    std::vector<std::string> help;  // one line per control
};

// One entry per language id (0 English ... 12), read from "desktop/overlay_texts.json" in the
// packaged content. A missing or broken file, or a broken entry, is reported once and English
// stands in; the table always has the thirteen entries.
std::vector<OverlayTexts> LoadOverlayTexts(lb::Engine& engine);
// The same table from the text of such a file (none: the file is missing).
std::vector<OverlayTexts> ParseOverlayTexts(const std::string* text, lb::Log& log);

// Presses and lifts the active object of that name as a tap would (next frame); false when there
// is none.
bool TapNamed(lb::Engine& engine, const std::string& name);

// While the game's controls help is up, a key or a gamepad button closes it and does nothing
// else (true: the press is used up).
bool CloseHelpOnAnyPress(lb::Engine& engine);

class Overlay {
public:
    // Builds the overlay in the engine's current scene and moves it to the surviving area.
    explicit Overlay(lb::Engine& engine);

    // Called every frame: follows the ad service's break, the stored language, and opens the
    // game's controls help by itself the first time a run has started (the preference store
    // remembers it at once); menus never get it unasked.
    void Update();
    bool breakShown() const;
    // The player leaves the sponsored break early (no reward).
    void CloseBreak();
    std::vector<lb::Canvas*> canvases() const;
    // The help lines, one per control, in English.
    static std::string HelpText();
    // The language the overlay speaks now (the stored "Language", as the game's scenes read it).
    int language() const { return language_; }

private:
    void Translate();
    void AddKeyLines();

    lb::Engine& engine_;
    lb::Ref<lb::SceneObject> break_;
    lb::Ref<lb::Text> sponsored_, countdown_, close_;
    std::vector<lb::Ref<lb::Text>> keyLines_;
    std::vector<OverlayTexts> texts_;
    int language_ = -1;
};

}  // namespace desktop
