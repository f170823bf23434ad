#pragma once
// A rat running a loop of points. Cheese dropped within its volume draws it; it eats the cheese
// 1.1 s after reaching it and grows to one and a half times its size.
#include <vector>

#include "engine/animation/Animator.h"
#include "game/framework/MonoCache.h"

namespace game {

class Rat : public MonoCache {
public:
    static constexpr float kReached = 0.1f;
    static constexpr float kEatSeconds = 1.1f;
    static constexpr float kFedScale = 1.5f;

private:
    std::vector<Ref<SceneObject>> points;

public:
    float speed = 1;
    Ref<Animator> anim;  // bool "Flip": eating
    Ref<SceneObject> wiehSound;  // the squeaking, shown while it eats
    Ref<SceneObject> cheesePoint;
    Ref<SceneObject> cheeseObj;
    float distancePoint = 0;
    bool isCheese = false;  // after cheese
    int pointId = 0;

    void SetPoints(std::vector<SceneObject*> loop) { points.assign(loop.begin(), loop.end()); }
    // Finishes the meal; reached as the timed call "CheeseFalse".
    void CheeseFalse();

protected:
    void Run() override;
    void OnTriggerEnter(Collider& other) override;

public:
    LB_COMPONENT(Rat, MonoCache, (points, speed, anim, wiehSound, cheesePoint, cheeseObj, distancePoint, isCheese, pointId),
                 (CheeseFalse))
};

}  // namespace game
