#pragma once
// The robot clown: a machine on wheels that drives a loop of waypoints and scans ahead with a laser
// ray. Seeing the player it sounds the alarm, keeps telling the clown where the player is, follows
// at a distance, fires killing taser bullets from its turret and raises a shield when the player
// comes close. A shut door or a "RobotChecker" object just ahead sends it back to its patrol; a
// shotgun hit breaks it for good.
#include <memory>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/Rigidbody.h"
#include "game/framework/MissingFields.h"
#include "game/framework/MonoCache.h"

namespace game {

class Enemy;
class MobileFirstPersonController;
class PosMarker;

class ClownRobot : public MonoCache {
public:
    enum Status : int { Patrol = 0, Attack = 1, Waiting = 2 };

    static constexpr float kScanLength = 13.7f;
    static constexpr float kCheckDistance = 2.0f;  // doors and "RobotChecker" objects closer than this turn it back
    static constexpr float kArriveDistance = 1.5f;
    static constexpr float kWaitSeconds = 4.0f;
    static constexpr float kShotInterval = 3.0f;
    static constexpr float kCartridgeShown = 2.0f;  // the loaded cartridge shows in the last seconds before a shot
    static constexpr float kStandWithin = 6.0f;
    static constexpr float kFollowFrom = 8.0f;
    static constexpr float kShieldWithin = 4.0f;
    static constexpr float kGiveUpBeyond = 14.0f;
    static constexpr float kPitchMoving = 1.1f;
    static constexpr float kPitchStanding = 0.95f;

private:
    Ref<SceneObject> pointRay;
    Ref<NavMeshAgent> agent;
    Ref<Animator> animator;  // bool "idleStay"
    std::vector<Ref<SceneObject>> points;
    Ref<SceneObject> target;
    Ref<SceneObject> destroyObj;
    Ref<SceneObject> spawnObj;
    int idPoint = 0;
    uint32_t ignoreMask = 0;
    float timeIdle = 0;
    Ref<AudioSource> engine;  // the engine sound; hides Component::engine(), reached as game() here
    Ref<SceneObject> lazer;
    float timerShoot = 6;
    Ref<SceneObject> bullet;
    Ref<SceneObject> pointShoot;
    Ref<SceneObject> electricShield;
    Ref<SceneObject> taserCatridge;
    Ref<AudioSource> audioSource;
    std::shared_ptr<AudioClip> soundAttackTurel;
    Ref<SceneObject> soundReloadTurel;
    Ref<Rigidbody> bodyPhysics;
    Ref<SceneObject> wheels;
    Ref<SceneObject> electricError;
    Ref<Enemy> enemy;
    Ref<Animator> cameraAnim;  // bool "Warning"
    Ref<SceneObject> warningSound;
    Ref<SceneObject> musicRobotTriggers;
    Ref<PosMarker> posMarker;
    Ref<MobileFirstPersonController> mobileFirst;
    Ref<SceneObject> playerPos;

public:
    int status = Patrol;

    // Breaks the robot for good: its parts fall off, the body drops, sparks stay, and it falls silent.
    void Destroy();

    float distanceToTarget() const;
    int pointIndex() const { return idPoint; }

protected:
    void FixedRun() override;
    void Run() override;

private:
    void Scan();
    void PatrolStep();
    void WaitStep();
    void AttackStep();
    void Turret();
    void ReportPlayer();
    void StandOrFollow();
    void AlarmOff();
    void Drive(Vector3 to);
    void Stand();

    Engine& game() const { return Component::engine(); }

    MissingFields missing_;
    friend struct ClownRobotWiring;  // the robot prefab sets the scene-set fields

public:
    LB_COMPONENT(ClownRobot, MonoCache,
                 (pointRay, agent, animator, points, target, destroyObj, spawnObj, idPoint, ignoreMask, timeIdle,
                  engine, lazer, timerShoot, bullet, pointShoot, electricShield, taserCatridge, audioSource,
                  soundAttackTurel, soundReloadTurel, bodyPhysics, wheels, electricError, enemy, cameraAnim,
                  warningSound, musicRobotTriggers, posMarker, mobileFirst, playerPos, status),
                 (Destroy))
};

}  // namespace game
