#pragma once
// The read and back buttons of a note or a computer screen. Declared here with what the death
// sequence resets; reading itself still comes with the mini-games.
#include "engine/ui/UI.h"
#include "game/framework/GameTypes.h"

namespace game {

class ButtonReadText : public Component {
public:
    Ref<Text> textPanel;
    Ref<SceneObject> buttonBack;
    Ref<SceneObject> buttonRead;
    Ref<SceneObject> canvasText;

    LB_COMPONENT(ButtonReadText, lb::Component, (textPanel, buttonBack, buttonRead, canvasText), ())
};

}  // namespace game
