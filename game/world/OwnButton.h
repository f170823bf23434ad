#pragma once
// The sigil button: marks the sigil in sight as touched and adds its number to the attempt.
#include "engine/render/Render.h"
#include "engine/ui/UI.h"
#include "game/world/Door.h"

namespace game {

class ExitObryadChecker;
class NameObject;

class OwnButton : public Component, public IPointerDownHandler {
public:
    Material activeMaterial;      // a touched sigil
    Ref<NameObject> nameObjectScr;  // the sigil in sight, set by OwnContolRay
    int ownNumber = 0;            // its number, 1 to 5
    Ref<ExitObryadChecker> exitObryad;

    void OnPointerDown(const PointerEventData&) override;

private:
    MissingFields missing_;

public:
    LB_COMPONENT(OwnButton, lb::Component, (activeMaterial, nameObjectScr, ownNumber, exitObryad), ())
};

}  // namespace game
