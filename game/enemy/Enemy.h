#pragma once
// The clown. Declared with what the player's side reads and writes: chase mode and the patrol
// target. Senses, patrol, chase and the kill come with the clown's own work.
#include "game/framework/MonoCache.h"

namespace game {

class Enemy : public MonoCache {
public:
    bool evilTrigger = false;                  // chasing
    std::vector<Ref<SceneObject>> pointsWalk;  // waypoints 0 to 15; 13 is where a noise calls it
    int pointInt = 0;                          // the waypoint it is heading for
    int pointSaveInt = 0;                      // the patrol target saved when a noise calls it away
    bool hackActive = false;                   // bashing, or about to bash, the metal door (declared here with what the doors use)

    // Index of the waypoint a noise calls the clown to.
    static constexpr int kNoisePoint = 13;

    // Sends the clown to `where` (waypoint 13), keeping the patrol target unless already going there.
    void CallTo(Vector3 where);

    LB_COMPONENT(Enemy, MonoCache, (evilTrigger, pointsWalk, pointInt, pointSaveInt, hackActive), ())
};

}  // namespace game
