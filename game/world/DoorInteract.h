#pragma once
// Each frame, offers the door button for an unlocked door in the aim and the key button for a
// locked one while its key is held; a disabled door (a card reader without power) offers neither.
#include "game/framework/MissingFields.h"
#include "game/world/Door.h"

namespace game {

class Inventor;
class PlayerInteract;

class DoorInteract : public MonoCache {
public:
    Ref<SceneObject> buttonUI;   // the door button (carries ButtonDoor)
    Ref<SceneObject> buttonKey;  // the key button (carries ButtonKey)
    Ref<Inventor> inventor;
    Ref<PlayerInteract> playerInteract;

protected:
    void Run() override;

private:
    MissingFields missing_;

public:
    LB_COMPONENT(DoorInteract, MonoCache, (buttonUI, buttonKey, inventor, playerInteract), ())
};

}  // namespace game
