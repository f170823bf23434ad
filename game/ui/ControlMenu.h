#pragma once
// The controls help: six pages, each a name, a description and a looping demonstration, chosen by
// the page slider. It keeps its page while hidden, so it reopens where it was left.
#include <array>
#include <vector>

#include "engine/ui/UI.h"
#include "game/framework/MonoCache.h"

namespace game {

class LanguageData;

class ControlMenu : public MonoCache {
public:
    static constexpr int kPages = 6;

    // Bound to the page slider's value change.
    void ControlType();

protected:
    void Start() override;
    void OnEnabled() override { ControlType(); }

private:
    friend struct ControlMenuWiring;  // the prefab that builds the help sets its scene fields
    std::array<int, 2 * kPages> textId{};  // name and description of each page in turn
    Ref<Slider> slider;                     // the page, 0 to 5
    Ref<Text> nameText;
    Ref<Text> discriptionText;
    std::vector<Ref<SceneObject>> videos;   // one demonstration per page
    Ref<LanguageData> languageData;

public:
    LB_COMPONENT(ControlMenu, MonoCache, (textId, slider, nameText, discriptionText, videos, languageData), (ControlType))
};

struct ControlMenuWiring {
    static void Wire(ControlMenu& m, std::array<int, 2 * ControlMenu::kPages> textId, Slider* slider, Text* nameText,
                     Text* discriptionText, std::vector<Ref<SceneObject>> videos, LanguageData* languageData);
};

}  // namespace game
