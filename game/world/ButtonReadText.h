#pragma once
// The read and back buttons of a note or a computer screen (two instances per screen, told apart
// by isBack). A note puts its text on the reading panel; a computer swaps the game interface for
// its screen, and leaving the game computer's screen resets its game.
#include "engine/ui/UI.h"
#include "game/framework/GameTypes.h"

namespace game {

class ComputeGame;
class LanguageData;

class ButtonReadText : public Component, public IPointerDownHandler {
public:
    int textRead = 0;  // text id of the note
    Ref<Text> textPanel;
    Ref<SceneObject> buttonBack;
    Ref<SceneObject> buttonRead;
    Ref<SceneObject> canvasText;  // the text panel or the computer's screen
    Ref<SceneObject> canvasMain;
    Ref<LanguageData> languageData;
    bool isComputer = false;
    bool isGameComputer = false;  // the computer runs the whack-a-head game
    Ref<ComputeGame> computeGame;

private:
    bool isBack = false;

public:
    void SetBack(bool back) { isBack = back; }

    void OnPointerDown(const PointerEventData&) override;

    LB_COMPONENT(ButtonReadText, lb::Component,
                 (textRead, textPanel, buttonBack, buttonRead, canvasText, canvasMain, languageData, isComputer,
                  isGameComputer, computeGame, isBack),
                 ())
};

}  // namespace game
