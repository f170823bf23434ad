#pragma once
// A tip on the screens that carry one: a random tip from the language table under a red, bold
// heading.
#include <vector>

#include "engine/ui/UI.h"
#include "game/framework/GameTypes.h"

namespace game {

class LanguageData;

class Hints : public Component {
public:
    Ref<LanguageData> languageData;
    Ref<Text> uiText;
    int hintNameId = 0;             // the heading's text id
    std::vector<int> hintsIdText;   // the tips' text ids

    void SetHint();

protected:
    void Start() override;

public:
    LB_COMPONENT(Hints, lb::Component, (languageData, uiText, hintNameId, hintsIdText), (SetHint))
};

}  // namespace game
