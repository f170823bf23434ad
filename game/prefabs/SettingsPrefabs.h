#pragma once
// The settings layer (sensitivity, volume, quality) and the controls help, built the same way in
// the main menu and in the gameplay scenes; only the text table and the player differ.

#include "engine/animation/Animator.h"
#include "engine/ui/UI.h"
#include "game/framework/GameTypes.h"

namespace game {

class LanguageData;
class MobileFirstPersonController;
class Sensitivity;
class SoundVolume;
class GraphicsQuality;
class ControlMenu;

// Text ids of the layer in the scene's table.
struct SettingsTextIds {
    int title, sensitivity, sound, graphics, high, medium, low, back;
};

struct SettingsLayer {
    SceneObject* root = nullptr;  // hidden until opened
    SceneObject* backButton = nullptr;
    Sensitivity* sensitivity = nullptr;
    SoundVolume* volume = nullptr;
    GraphicsQuality* quality = nullptr;
};

// `controller` empty: the menu's copy, which only loads and stores the sensitivity.
SettingsLayer BuildSettingsLayer(Scene& scene, SceneObject* canvas, LanguageData* language, const SettingsTextIds& ids,
                                 MobileFirstPersonController* controller);

// The colour of a controls-help page's name.
inline constexpr Color kControlNameColor{1.0f, 0.8f, 0.1f, 1};

struct ControlHelp {
    SceneObject* root = nullptr;
    ControlMenu* menu = nullptr;
    Slider* pages = nullptr;
};

// The six pages of the controls help under `parent` (a panel the caller shows and hides);
// `firstTextId` is the first of the twelve name and description ids in the scene's table.
ControlHelp BuildControlHelp(Scene& scene, SceneObject* parent, LanguageData* language, int firstTextId);

// The screen-transition effect the menus fire "PerehodMenu" on.
Animator* BuildPerehod(Scene& scene, SceneObject* canvas);

}  // namespace game
