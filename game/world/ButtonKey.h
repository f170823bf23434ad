#pragma once
// The key button: unlocks the bound door with the held item. The item is used up, except the
// hacksaw, which stays in the hand and saws. The door stays shut; the door button swings it next.
#include <vector>

#include "engine/ui/UI.h"
#include "game/framework/MissingFields.h"
#include "game/world/Door.h"

namespace game {

class Inventor;
class HintPosition;

class ButtonKey : public Component, public IPointerDownHandler {
public:
    Ref<Door> doorScr;  // bound by DoorInteract
    Ref<Inventor> inventor;
    std::vector<Material> indicatorMat;  // [0] the red lamp darkened, [1] the green lamp lit
    Ref<Animation> animHacksaw;          // the sawing
    Ref<HintPosition> hintPosition;

    void OnPointerDown(const PointerEventData&) override;

private:
    void LightIndicator(Door& door);
    MissingFields missing_;

public:
    LB_COMPONENT(ButtonKey, lb::Component, (doorScr, inventor, indicatorMat, animHacksaw, hintPosition), ())
};

}  // namespace game
