#pragma once
// Ends the menu's opening sequence: bound to the end of the opening clip on its own object.
#include "engine/animation/Animator.h"
#include "game/framework/GameTypes.h"

namespace game {

class MenuCanvasEvent : public Component {
public:
    Ref<SceneObject> mainCanvas;
    Ref<Animator> perehod;

    void StartCanvasEvent();

    LB_COMPONENT(MenuCanvasEvent, lb::Component, (mainCanvas, perehod), (StartCanvasEvent))
};

}  // namespace game
