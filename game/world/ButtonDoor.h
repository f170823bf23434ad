#pragma once
// The door button: swings the bound door open or shut, and the clown may hear it.
#include "engine/ui/UI.h"
#include "game/world/Door.h"

namespace game {

class ButtonDoor : public Component, public IPointerDownHandler {
public:
    Ref<Door> doorScr;  // bound each frame by DoorInteract

    void OnPointerDown(const PointerEventData&) override;

    LB_COMPONENT(ButtonDoor, lb::Component, (doorScr), ())
};

}  // namespace game
