#pragma once
// A volume inside a locker: the clown walking into it opens the locker door, locked or not.
#include "game/framework/MissingFields.h"
#include "game/world/Door.h"

namespace game {

class ClownTriggerHiddenDoor : public MonoCache {
public:
    Ref<Door> door;

protected:
    void OnTriggerStay(Collider& other) override;

private:
    MissingFields missing_;

public:
    LB_COMPONENT(ClownTriggerHiddenDoor, MonoCache, (door), ())
};

}  // namespace game
