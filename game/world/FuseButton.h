#pragma once
// The fuse button: puts the held fuse into the elevator's box.
#include "engine/ui/UI.h"
#include "game/framework/MissingFields.h"

namespace game {

class ElevatorBox;
class HintPosition;
class Inventor;

class FuseButton : public Component, public IPointerDownHandler {
public:
    Ref<ElevatorBox> elevatorScr;
    Ref<Inventor> inventor;
    Ref<HintPosition> hintPosition;

    void OnPointerDown(const PointerEventData&) override;

private:
    MissingFields missing_;

public:
    LB_COMPONENT(FuseButton, lb::Component, (elevatorScr, inventor, hintPosition), ())
};

}  // namespace game
