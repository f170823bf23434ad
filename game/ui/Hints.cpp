#include "game/ui/Hints.h"

#include "game/ui/LanguageData.h"

namespace game {

LB_REGISTER(Hints)

// Just after the first frame, so that the scene's language table is in place.
void Hints::Start() { Invoke("SetHint", 0.0006f); }

void Hints::SetHint() {
    if (hintsIdText.empty()) {
        engine().log().Warning("Hints on \"" + object().Path() + "\": hintsIdText is empty; no tip to show");
        return;
    }
    int a = engine().random().Range(0, static_cast<int>(hintsIdText.size()));
    const LanguageData& texts = *languageData;
    uiText->text = "<color=#eb0000><b>" + texts.Text(hintNameId) + "</b></color> " + texts.Text(hintsIdText[a]);
}

}  // namespace game
