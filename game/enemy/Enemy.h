#pragma once
// The clown. Declared with what the player's side reads and writes: chase mode and the patrol
// target. Senses, patrol, chase and the kill come with the clown's own work.
#include "game/framework/MonoCache.h"

namespace game {

class LoadDifficulty;

class Enemy : public MonoCache {
public:
    bool evilTrigger = false;                  // chasing
    std::vector<Ref<SceneObject>> pointsWalk;  // waypoints 0 to 15; 13 is where a noise calls it
    int pointInt = 0;                          // the waypoint it is heading for
    int pointSaveInt = 0;                      // the patrol target saved when a noise calls it away
    // What a respawn resets (declared here with what the death sequence writes).
    float idleTimer = 3;
    float timerDeth = 0;
    float timerDropStay = 30;
    bool dontAttack = false;
    bool hackActive = false;
    bool lostTrigger = false;
    // Agent speeds, tuned per difficulty when the level starts.
    float speedLow = 0;     // slow part of the patrol
    float speedFast = 0;    // waypoints 0 and 12 to 15
    float speedEvil = 0;    // chasing
    float speedCrouch = 0;  // inside a low passage
    // With it set, the clown's own sight neither starts nor ends a chase.
    bool ghostMode = false;
    // Where the hearing distances of the chosen difficulty are found.
    Ref<LoadDifficulty> loadDifficulty;

    // Index of the waypoint a noise calls the clown to.
    static constexpr int kNoisePoint = 13;

    // Sends the clown to `where` (waypoint 13), keeping the patrol target unless already going there.
    void CallTo(Vector3 where);

    LB_COMPONENT(Enemy, MonoCache,
                 (evilTrigger, pointsWalk, pointInt, pointSaveInt, idleTimer, timerDeth, timerDropStay, dontAttack,
                  hackActive, lostTrigger, speedLow, speedFast, speedEvil, speedCrouch, ghostMode, loadDifficulty),
                 ())
};

}  // namespace game
