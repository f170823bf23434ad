#pragma once
// A hinged door, grate, locker door or cupboard door: unlocked or locked, standing open or shut.
// The aim reads its lock state and prompt ids; swinging, keys and noise come with the doors.
#include "game/framework/MonoCache.h"

namespace game {

class Door : public MonoCache {
public:
    bool isOpened = false;  // unlocked
    int doorStay = 0;  // 1 stands open, 0 shut
    std::string tagKey;  // the item that unlocks it
    int textNeed = 0;  // prompt while locked and its key is not held
    int textNeedPower = 0;  // prompt while the card reader has no power
    bool isNotClose = false;  // the clown leaves it open behind itself

    // Applies doorStay; anything but 1 counts as shut. The swing, its sound and the locker check
    // come with the doors.
    void DoorStatus();

    LB_COMPONENT(Door, MonoCache, (isOpened, doorStay, tagKey, textNeed, textNeedPower, isNotClose), (DoorStatus))
};

}  // namespace game
