#pragma once
// The taser's flying bullet: pushed forward every step for at most 30 s. It stuns the clown it
// flies into; fired by the robot clown's turret (isBadBullet) it kills the player it hits.
#include "engine/audio/Audio.h"
#include "game/framework/MonoCache.h"

namespace game {

class TaserBullet : public MonoCache {
public:
    static constexpr float kLifeSeconds = 30.0f;
    static constexpr float kStunAdded = 35.0f;

    std::shared_ptr<AudioClip> soundDeth;
    std::shared_ptr<AudioClip> soundClownDeth;
    Ref<SceneObject> impactEffect;
    float force = 0;           // push per fixed step
    int textDestability = 0;   // text id of the stun message
    bool isBadBullet = false;  // fired at the player

private:
    float timerDestroy = kLifeSeconds;
    Ref<SceneObject> levelManager;

protected:
    void Start() override;
    void FixedRun() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;

private:
    void StunClown(SceneObject& clownObj);

public:
    LB_COMPONENT(TaserBullet, MonoCache,
                 (soundDeth, soundClownDeth, impactEffect, force, textDestability, isBadBullet, timerDestroy, levelManager), ())
};

}  // namespace game
