#pragma once
// A spider walking a loop of points on any surface (floor, wall or ceiling). The spray kills it
// and the body stays where it died; a shotgun shot or a blast blows it away.
#include <vector>

#include "engine/animation/Animator.h"
#include "game/framework/MonoCache.h"

namespace game {

class Spider : public MonoCache {
public:
    static constexpr float kReached = 0.1f;

private:
    std::vector<Ref<SceneObject>> points;

public:
    float speed = 1;
    Vector3 worldVector{0, 1, 0};  // its up while it walks towards its point
    Ref<Animation> anim;           // the walk loop
    float distancePoint = 0;
    int pointId = 0;

    void SetPoints(std::vector<SceneObject*> loop) { points.assign(loop.begin(), loop.end()); }
    // The spray's hit.
    void Die();

protected:
    void Run() override;

public:
    LB_COMPONENT(Spider, MonoCache, (points, speed, worldVector, anim, distancePoint, pointId), (Die))
};

}  // namespace game
