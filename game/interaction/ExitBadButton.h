#pragma once
// The leave button of the hiding view.
#include "engine/ui/UI.h"
#include "game/framework/GameTypes.h"

namespace game {

class BadHide;

class ExitBadButton : public Component, public IPointerDownHandler {
public:
    Ref<BadHide> badHide;  // the place the player is in; written by BadInteract
    Ref<SceneObject> player;

    void OnPointerDown(const PointerEventData&) override;

    LB_COMPONENT(ExitBadButton, lb::Component, (badHide, player), ())
};

}  // namespace game
