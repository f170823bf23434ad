#pragma once
// Ties the main exit to what bars it: once the grate in front of it is unlocked the planks take
// their tool; once the planks are gone the exit door itself wakes.
#include "game/framework/MissingFields.h"
#include "game/framework/MonoCache.h"

namespace game {

class Door;
class ExitDoor;
class WoodBlock;

class ExitDoorStatus : public MonoCache {
public:
    Ref<Door> reshetkaDoor;  // the grate
    bool openWoodBlock = false;  // set by the planks' button
    Ref<WoodBlock> woodBlock;
    Ref<ExitDoor> exitDoor;

protected:
    void Run() override;

private:
    MissingFields missing_;

public:
    LB_COMPONENT(ExitDoorStatus, MonoCache, (reshetkaDoor, openWoodBlock, woodBlock, exitDoor), ())
};

}  // namespace game
