#pragma once
// The menu's difficulty panel: shows the chosen level's name and description and stores the
// slider's position as the level of the next run, every time the panel opens or the slider moves.
#include <array>

#include "engine/ui/UI.h"
#include "game/framework/MonoCache.h"

namespace game {

class LanguageData;

class DifficultyOptions : public MonoCache {
public:
    Ref<Slider> difficultySlider;  // whole numbers 0 to 3
    Ref<Text> nameDifficulty;
    // Name and description of ghost, easy, normal and hard, in that order.
    std::array<int, 8> textId{};
    Ref<Text> textDifficulty;
    Ref<LanguageData> languageData;

    // Bound to the slider's value change.
    void DifficultyApply();

protected:
    void OnEnabled() override { DifficultyApply(); }

public:
    LB_COMPONENT(DifficultyOptions, MonoCache, (difficultySlider, nameDifficulty, textId, textDifficulty, languageData),
                 (DifficultyApply))
};

}  // namespace game
