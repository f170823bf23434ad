#pragma once
// The menu's language list: a title and a drop-down with the thirteen languages in id order, each
// named in its own language. Choosing one switches the menu's texts at once and stores the choice.
#include "engine/ui/UI.h"
#include "game/framework/GameTypes.h"

namespace game {

class LanguageData;

struct LanguagePanel {
    SceneObject* root = nullptr;
    Dropdown* dropdown = nullptr;
    LanguageData* language = nullptr;
};

// Builds the panel under `canvas`. The scene's "LanguageData" (created for the main-menu table when
// there is none) becomes the language selector; build the panel before that object wakes, or the
// list is brought up to date here.
LanguagePanel BuildLanguagePanel(Scene& scene, SceneObject* canvas, Vector2 anchor, Vector2 position);

}  // namespace game
