#pragma once
// The picture button: fits the held part into the torn picture.
#include "engine/ui/UI.h"
#include "game/world/Door.h"

namespace game {

class HintPosition;
class Inventor;
class Picture;

class ButtonPicture : public Component, public IPointerDownHandler {
public:
    Ref<Picture> pictureScr;
    Ref<Inventor> inventor;
    Ref<HintPosition> hintPosition;

    void OnPointerDown(const PointerEventData&) override;

private:
    MissingFields missing_;

public:
    LB_COMPONENT(ButtonPicture, lb::Component, (pictureScr, inventor, hintPosition), ())
};

}  // namespace game
