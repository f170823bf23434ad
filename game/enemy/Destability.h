#pragma once
// The clown's stun. A weapon or the glue orders it by writing the fields (time, how hard, glue,
// the message) and setting `destab`; from the next frame the clown is frozen with its Enemy
// switched off, lies down or staggers, and when the time runs out it gets up and, unless in ghost
// mode, goes straight into a chase.
#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/ui/UI.h"
#include "game/framework/MonoCache.h"

namespace game {

class Enemy;

class Destability : public MonoCache {
public:
    static constexpr float kWallRay = 3.0f;    // a wall this close ahead makes it fall forward
    static constexpr float kFloorRay = 2.2f;
    static constexpr float kGetUpBack = 6.6f;  // seconds before the end it starts getting up
    static constexpr float kGetUpForward = 2.7f;

    enum Fall : int { Forward = 0, Backward = 1, Crouched = 2 };

    bool destab = false;  // a stun has been ordered

private:
    int destabilityStay = Forward;

public:
    Ref<Enemy> enemy;
    Ref<Animator> animator;  // bools "DieBack", "DieForward", "DieCrouch", "Destability", "GlueDestability"
    float distabilityTime = 0;  // seconds of stun left
    bool isHard = false;        // heavy stun: the clown falls down
    bool isGlue = false;        // stuck in glue
    Ref<AudioSource> audioRun;
    Ref<SceneObject> glueTexture;
    Ref<Text> textTimer;
    float timeTextDestroy = 3;  // seconds the stun message still stays
    static inline Vector3 movementDirection{};  // the facing saved when a stun starts, shared by all
    bool isSaveDirection = true;

    int fall() const { return destabilityStay; }

protected:
    void Run() override;

private:
    void ChooseFall();
    void LieOnTheFloor();

public:
    LB_COMPONENT(Destability, MonoCache,
                 (destab, destabilityStay, enemy, animator, distabilityTime, isHard, isGlue, audioRun, glueTexture, textTimer,
                  timeTextDestroy, isSaveDirection),
                 ())
};

}  // namespace game
