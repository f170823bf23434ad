#pragma once
// The clown. It walks a fixed patrol of waypoints, waits at each, follows the noises other objects
// report (waypoint 13), repairs the power box (14), visits the generator (15), drops objects on its
// way, opens the doors it walks into and shuts them behind itself, bashes through the metal door,
// sees the player with a fan of rays in front and a few behind, chases and kills on contact.
// Others steer it only by writing its public fields.
#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"
#include "game/framework/MonoCache.h"

namespace game {

class DethRespawn;
class FusePower;
class HackDoor;
class HealthManager;
class LoadDifficulty;
class MobileFirstPersonController;
class Inventor;

class Enemy : public MonoCache {
public:
    // Waypoint roles.
    static constexpr int kRetreatPoint = 0;
    static constexpr int kGeneratorPatrolPoint = 12;
    static constexpr int kNoisePoint = 13;
    static constexpr int kPowerBoxPoint = 14;
    static constexpr int kGeneratorPoint = 15;

    // "EnemyAnimStay" values.
    enum AnimStay : int {
        Stay = 0,
        Walk = 1,
        RunFast = 2,
        AttackStand = 3,
        CrouchWalk = 4,
        AttackCrouch = 5,
        Drop = 6,
        Repair = 7,
        CrouchStay = 8,
    };

    static constexpr float kArriveDistance = 1.0f;
    static constexpr float kCrouchCheckRadius = 0.5f;
    static constexpr float kObjectCheckRadius = 0.9f;
    static constexpr float kBackRayLength = 10.0f;
    static constexpr float kDoorRayLength = 1.6f;
    static constexpr float kDoorCloseDelay = 1.1f;
    static constexpr float kIdleTime = 3.0f;
    static constexpr float kChaseGrace = 1.5f;
    static constexpr float kMusicFade = 0.5f;   // volume per second
    static constexpr float kTurnRate = 6.0f;    // kill turn, interpolation factor per second
    static constexpr int kCrouchPresence = 8;
    static constexpr int kStandPresence = 14;
    static constexpr float kReachInPassage = 1.6f;
    static constexpr float kReachCrouchedPlayer = 1.9f;
    static constexpr float kReachStandingPlayer = 2.3f;
    static constexpr int kDropKinds = 5;
    static constexpr int kDropWaitMin = 30;  // whole seconds, both ends included
    static constexpr int kDropWaitMax = 39;

    int rays = 15;  // vision rays on each side of straight ahead
    int distancePlayer = 15;
    int rayDistance = 18;
    float angle = 90;  // vision fan, degrees
    Vector3 offset{};  // world-axis shift of the vision rays' origin from the eye
    Ref<SceneObject> target;  // the player point chased; its parent is the player
    Ref<NavMeshAgent> agent;
    bool evilTrigger = false;  // chasing
    std::vector<Ref<SceneObject>> pointsWalk;  // waypoints 0 to 15
    int pointInt = 0;      // the waypoint it is heading for
    int pointSaveInt = 0;  // the patrol target saved when a noise calls it away
    Ref<SceneObject> pointEye;
    Ref<SceneObject> eyeDown;
    Ref<SceneObject> eyeUp;

private:
    Ref<SceneObject> pointDoorCheck;  // origin and direction of the door ray; unset until it first moves

public:
    float idleTimer = kIdleTime;
    float speedLow = 0;
    float speedFast = 0;
    float speedEvil = 0;
    float speedCrouch = 0;
    Ref<Animator> animator;
    uint32_t crouchLayer = 0;
    uint32_t clownObjLayer = 0;
    float distanceAttack = 0;
    Ref<SceneObject> head;
    Ref<SceneObject> targetHead;
    std::vector<Ref<SceneObject>> canvasDisable;
    float timerDeth = 0;
    Ref<SceneObject> sceneMusic;
    Ref<AudioSource> attackMusic;
    Ref<SceneObject> screamerSound;
    bool isCrouch = false;  // standing in a low passage
    Ref<DethRespawn> dethRespawn;
    std::shared_ptr<AudioClip> punchSound;
    float timerDropStay = 30;
    float timerAttackDoor = 20;
    std::vector<Ref<SceneObject>> dropObject;  // templates 0 to 4
    Ref<SceneObject> pointDrop;

private:
    int dropNum = 13;  // drops left for the life of the object

public:
    Ref<FusePower> fusePower;
    std::vector<Ref<SceneObject>> pointsBackVision;
    bool dontAttack = false;
    uint32_t ignoreMaskRay = 0;  // what every ray of the clown can hit
    bool visibleBack = false;
    bool generatorOn = false;
    Ref<HackDoor> hackDoor;
    Ref<SceneObject> soundAttackDoor;
    Ref<HealthManager> healthManager;
    bool ghostMode = false;  // its own sight neither starts nor ends a chase
    Ref<LoadDifficulty> loadDifficulty;
    Ref<Camera> playerItemCamera;
    bool hackActive = false;  // bashing, or about to bash, the metal door
    bool lostTrigger = false;  // the chase music got to full volume
    bool isAttack = false;     // the kill wind-up is running

private:
    bool isObjectClown = false;
    RaycastHit hit;
    Ref<SceneObject> doorBack;  // the door opened on the patrol that is to be shut again
    float timerEvilTrigger = kChaseGrace;

    // Scene-set by the clown's prefab; nothing else touches them.
    std::shared_ptr<AudioClip> lostSound;
    Ref<AudioSource> musicAuidoSource;
    Ref<SceneObject> dethCanvas;
    friend struct ClownWiring;

    // Whether any ray of the fan from `origin` can reach a collider of the player at all.
    bool FanMayReachPlayer(Vector3 origin);
    std::vector<Vector3> fanDirections_;
    std::vector<Ref<Collider>> playerColliders_;  // on the objects tagged "Player", as of the version
    uint64_t playerCollidersVersion_ = 0;

public:
    // One vision ray from the eye along `dir`.
    bool GetRaycast(Vector3 dir);
    // The front fan: every ray is cast, true when any of them sees the player.
    bool RayToScan();
    // The rays behind: sets visibleBack.
    void RayToBack();
    // One frame of the kill.
    void Attack();
    // The ray just ahead: opens doors, gives up at locked ones, finds the metal door.
    void DoorChecker();
    // Shuts the door opened on the patrol; reached as the timed call "DoorClose".
    void DoorClose();

    // Sends the clown to `where` (waypoint 13), keeping the patrol target unless already going there.
    void CallTo(Vector3 where);

    // The waypoint after an arrival at `from`.
    static int NextPoint(int from, int saved, bool generatorOn);
    // The kill decision every killer makes: respawn, or the end of the run.
    static bool Survives(int healthAmount, int ticketAmount) { return healthAmount > 1 || ticketAmount != 0; }

    int dropsLeft() const { return dropNum; }
    float chaseGraceLeft() const { return timerEvilTrigger; }
    SceneObject* doorToClose() const { return doorBack.Get(); }

protected:
    // Reports, once, what the level left out; the frame then skips or fails only where it must.
    void Start() override;
    void Run() override;

private:
    void ChaseStep();
    void PatrolStep();
    // `atDoor`: the attack is on a door (a model that has a bashing pose shows it).
    void SetAnim(int value, bool atDoor = false);
    MobileFirstPersonController& PlayerController() const;
    Inventor& PlayerInventor() const;
    float DistanceToTarget() const;
    static void TurnTowards(Transform& t, Vector3 to, float factor);

public:
    // The description holds every field that levels, scenarios and logs use by name; the private
    // working state of the frame and the prefab-wired sounds stay out of it (the description
    // takes at most 52 fields).
    LB_COMPONENT(Enemy, MonoCache,
                 (rays, distancePlayer, rayDistance, angle, offset, target, agent, evilTrigger, pointsWalk, pointInt,
                  pointSaveInt, pointEye, eyeDown, eyeUp, idleTimer, speedLow, speedFast, speedEvil,
                  speedCrouch, animator, crouchLayer, clownObjLayer, distanceAttack, head, targetHead, canvasDisable,
                  timerDeth, sceneMusic, attackMusic, screamerSound, isCrouch, dethRespawn, punchSound, timerDropStay,
                  timerAttackDoor, dropObject, pointDrop, fusePower, pointsBackVision, dontAttack, ignoreMaskRay,
                  visibleBack, generatorOn, hackDoor, soundAttackDoor, healthManager, ghostMode, loadDifficulty,
                  playerItemCamera, hackActive, lostTrigger, isAttack),
                 (DoorChecker, DoorClose, RayToBack, Attack))
};

}  // namespace game
