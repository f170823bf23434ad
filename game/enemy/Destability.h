#pragma once
// The clown's stun. Declared with the fields the weapons and the glue write and the clown's side
// reads. Still lacking: the per-frame stun itself (freezing the clown, the falls and staggers,
// laying the body on the floor, the message countdown, waking up into a chase).
#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/ui/UI.h"
#include "game/framework/MonoCache.h"

namespace game {

class Enemy;

class Destability : public MonoCache {
public:
    bool destab = false;  // a stun has been ordered
    Ref<Enemy> enemy;
    Ref<Animator> animator;
    float distabilityTime = 0;  // seconds of stun left
    bool isHard = false;        // heavy stun: the clown falls down
    bool isGlue = false;        // stuck in glue
    Ref<AudioSource> audioRun;
    Ref<SceneObject> glueTexture;
    Ref<Text> textTimer;
    float timeTextDestroy = 3;
    static inline Vector3 movementDirection{};  // the facing saved when a stun starts
    bool isSaveDirection = true;

private:
    int destabilityStay = 0;  // 0 forward, 1 backward, 2 crouched

public:
    LB_COMPONENT(Destability, MonoCache,
                 (destab, destabilityStay, enemy, animator, distabilityTime, isHard, isGlue, audioRun, glueTexture, textTimer,
                  timeTextDestroy, isSaveDirection),
                 ())
};

}  // namespace game
