/*
 * Opens or closes a reading view depending on isBack, with separate paths for notes and computers.
 * Closing undoes what opening hid, and canvasText is switched last on both paths.
 */
#include "game/world/ButtonReadText.h"

#include "game/framework/ObjectTools.h"
#include "game/ui/LanguageData.h"
#include "game/world/ComputeGame.h"

namespace game {

LB_REGISTER(ButtonReadText)

void ButtonReadText::OnPointerDown(const PointerEventData&) {
    if (!isBack) {
        if (isComputer) {
            SetShown(canvasMain, false);
        } else {
            // The text is looked up by id at each opening, and closing clears it.
            textPanel->text = languageData->Text(textRead);
            SetShown(buttonBack, false);
            SetShown(buttonRead, false);
        }
        SetShown(canvasText, true);
        return;
    }
    if (isComputer) {
        SetShown(canvasMain, true);
        if (isGameComputer) computeGame->ExitGame();
    } else {
        SetShown(buttonBack, true);
        SetShown(buttonRead, true);
        if (textPanel) textPanel->text.clear();
    }
    SetShown(canvasText, false);
}

}  // namespace game
