#pragma once
// The clown's voice. Declared with what the weapons, the glue and the defeat use: whether the
// clown is dead and the fixed lines they start. Still lacking: the line table, the patrol and
// chase lines and their timer, subtitles, the mouth animation and "DestroyReplicy".
#include "game/framework/MonoCache.h"

namespace game {

class Enemy;

class ReplicyClown : public MonoCache {
public:
    Ref<Enemy> enemy;
    bool isClownDead = false;  // stuns are refused once it is dead

    void StartSprayReplicy();
    void StartShotReplicy();
    void StartComputerReplicy();
    void StartDeadReplicy();

    LB_COMPONENT(ReplicyClown, MonoCache, (enemy, isClownDead),
                 (StartSprayReplicy, StartShotReplicy, StartComputerReplicy, StartDeadReplicy))
};

}  // namespace game
