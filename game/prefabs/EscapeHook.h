#pragma once
// A stand-in exit for trying a level before its real exits exist: walking into this trigger
// picks the exit type and shows the escape button, as an exit does once it is open; walking
// out hides the button again. Levels place it where the main door will be and drop it once
// the exits are built.
#include "engine/physics/Colliders.h"
#include "game/framework/GameTypes.h"

namespace game {

class EscapeButton;

class EscapeHook : public Component {
public:
    Ref<EscapeButton> escape;
    Ref<SceneObject> escapeButton;  // the button's object on the game interface
    int escapeType = 0;             // the main door

protected:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

public:
    LB_COMPONENT(EscapeHook, lb::Component, (escape, escapeButton, escapeType), ())
};

}  // namespace game
