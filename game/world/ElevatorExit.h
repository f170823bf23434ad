#pragma once
// The elevator as a way out: once the fuse box has its third fuse, the escape button is offered
// while the aim is on the elevator.
#include "game/framework/MissingFields.h"
#include "game/framework/MonoCache.h"

namespace game {

class EscapeButton;
class PlayerInteract;

class ElevatorExit : public MonoCache {
public:
    Ref<SceneObject> buttonExit;
    Ref<PlayerInteract> playerInteract;
    Ref<EscapeButton> escapeButton;
    bool isExit = false;  // set by the fuse box

protected:
    void Run() override;

private:
    MissingFields missing_;

public:
    LB_COMPONENT(ElevatorExit, MonoCache, (buttonExit, playerInteract, escapeButton, isExit), ())
};

}  // namespace game
