#pragma once
// A security camera: the player walking into its view volume sets off the alarm (sound and a
// blinking light) and reports a noise where the player stands, so that the clown comes. The
// alarm goes off a second after the player leaves.
#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "game/framework/GameTypes.h"

namespace game {

class Enemy;
class PosMarker;

class EnemyCamera : public Component {
public:
    static constexpr float kAlarmAfterLeaving = 1.0f;

    Ref<Enemy> enemy;
    Ref<PosMarker> posMarker;

private:
    Ref<SceneObject> playerPos;  // the last reported position

public:
    Ref<Animator> cameraLightAnim;  // bool "Warning"
    Ref<AudioSource> soundEffect;   // the alarm, switched by enabling the source

    // Switches the alarm off (its own timed call, the shot camera, the respawn).
    void DisableCamera();

protected:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

public:
    LB_COMPONENT(EnemyCamera, lb::Component, (enemy, posMarker, playerPos, cameraLightAnim, soundEffect), (DisableCamera))
};

}  // namespace game
