/*
 * Drives the robot as a small state machine. FixedRun scans along the laser ray and may change
 * status; Run then carries out one step of patrol, waiting or attack for whatever status holds.
 * Drive and Stand are the two ways of moving, and they keep the agent, the engine pitch and the
 * animation in agreement. The attack step adds the turret, the report to the clown and the choice
 * of distance. Destroy ends it all by taking the parts and this component away.
 */
#include "game/enemy/ClownRobot.h"

#include "engine/physics/Physics.h"
#include "game/enemy/Enemy.h"
#include "game/player/MobileFirstPersonController.h"
#include "game/player/PosMarker.h"
#include "game/weapons/TaserBullet.h"
#include "game/world/Door.h"

namespace game {

LB_REGISTER(ClownRobot)

namespace {
void Show(const Ref<SceneObject>& o, bool on) {
    if (SceneObject* x = o.Get()) x->SetActive(on);
}
}  // namespace

float ClownRobot::distanceToTarget() const {
    return Vector3::Distance(transform().position(), target->transform().position());
}

void ClownRobot::FixedRun() { Scan(); }

void ClownRobot::Scan() {
    if (!missing_.Check(*this, pointRay.IsLive(), "pointRay")) return;
    const Transform& ray = pointRay->transform();
    RaycastHit hit;
    // A ray that hits nothing leaves status alone, so losing sight of the player does not by
    // itself end an attack.
    if (!Physics::Raycast(ray.position(), ray.forward(), hit, kScanLength, ignoreMask)) return;
    SceneObject* o = hit.object();
    if (!o) return;
    // Measured from the robot's own position and not from the ray's start. Only doors and checkers
    // need to be near; the player counts along the whole ray.
    const bool near = Vector3::Distance(transform().position(), hit.point) <= kCheckDistance;
    if (o->CompareTag("Player")) {
        // In ghost mode the clown's helpers leave the player alone too.
        if (!(enemy && enemy->ghostMode)) status = Attack;
    } else if (o->CompareTag("Door") || o->CompareTag("RedCard Door")) {
        Door* door = o->GetComponentInParent<Door>(true);
        if (near && door && door->isOpened && door->doorStay == 0) status = Patrol;
    } else if (near && o->layer() == game().NameToLayer("RobotChecker")) {
        status = Patrol;
    }
}

void ClownRobot::Run() {
    switch (status) {
        case Patrol: PatrolStep(); break;
        case Waiting: WaitStep(); break;
        case Attack: AttackStep(); break;
        // status is a public int, so a value outside the enum falls back to patrol.
        default: status = Patrol; break;
    }
}

void ClownRobot::AlarmOff() {
    Show(warningSound, false);
    Show(lazer, false);
    Show(electricShield, false);
    if (cameraAnim) cameraAnim->SetBool("Warning", false);
}

void ClownRobot::Drive(Vector3 to) {
    if (engine) engine->pitch = kPitchMoving;
    // Undoes the Stop from Stand; without it a new destination would not set a halted robot
    // moving.
    agent->Resume();
    agent->SetDestination(to);
    if (animator) animator->SetBool("idleStay", false);
}

void ClownRobot::Stand() {
    if (engine) engine->pitch = kPitchStanding;
    agent->Stop();
    if (animator) animator->SetBool("idleStay", true);
}

void ClownRobot::PatrolStep() {
    AlarmOff();
    if (points.empty()) return;
    // An index that no longer fits the list restarts the loop at its first point.
    if (idPoint < 0 || idPoint >= static_cast<int>(points.size())) idPoint = 0;
    const Vector3 to = points[idPoint]->transform().position();
    // Arrival only changes the status; the standing itself begins with the next Run, in WaitStep.
    if (Vector3::Distance(transform().position(), to) <= kArriveDistance) {
        status = Waiting;
        return;
    }
    Drive(to);
}

void ClownRobot::WaitStep() {
    AlarmOff();
    if (timeIdle > 0) {
        Stand();
        timeIdle -= game().deltaTime();
        return;
    }
    // The first arrival of the level does not wait: timeIdle starts at 0.
    status = Patrol;
    // The modulo closes the loop: with 3 points, index 2 goes on to (2 + 1) % 3 = 0.
    idPoint = points.empty() ? 0 : (idPoint + 1) % static_cast<int>(points.size());
    // Filled on departure for the next arrival, so a later stop lasts 4 s.
    timeIdle = kWaitSeconds;
}

void ClownRobot::AttackStep() {
    Turret();
    Show(lazer, true);
    Show(warningSound, true);
    if (cameraAnim) cameraAnim->SetBool("Warning", true);
    ReportPlayer();
    StandOrFollow();
}

// The reload runs only while attacking, so the first shot of the level comes 6 s after the first
// sighting and every later one after 3 s more of attack.
void ClownRobot::Turret() {
    if (timerShoot > 0) {
        Show(soundReloadTurel, true);
        timerShoot -= game().deltaTime();
        // With a 3 s interval the cartridge appears after the first second and stays for the last
        // two.
        if (timerShoot <= kCartridgeShown) Show(taserCatridge, true);
        return;
    }
    Show(taserCatridge, false);
    Show(soundReloadTurel, false);
    if (audioSource && soundAttackTurel) audioSource->PlayOneShot(soundAttackTurel);
    // Restarted before the references are checked, so a missing bullet still waits out the
    // interval and does not replay the shot sound every frame.
    timerShoot = kShotInterval;
    if (!missing_.Check(*this, bullet.IsLive(), "bullet") || !missing_.Check(*this, pointShoot.IsLive(), "pointShoot")) return;
    const Transform& at = pointShoot->transform();
    SceneObject* shot = game().Instantiate(*bullet, at.position(), at.rotation());
    // Switched on by hand, so the template itself may be kept inactive in the scene.
    shot->SetActive(true);
    if (auto* b = shot->GetComponent<TaserBullet>()) b->isBadBullet = true;
}

// Every frame of the attack the clown is sent to where the player stands now.
void ClownRobot::ReportPlayer() {
    if (!missing_.Check(*this, posMarker.IsLive(), "posMarker")) return;
    // CheckPose has to come first: playerPose is read straight after it.
    posMarker->CheckPose();
    playerPos = posMarker->playerPose;
    if (!enemy || !playerPos) return;
    // The waypoint must exist and be live before it is moved; otherwise the clown keeps its
    // present course.
    if (static_cast<int>(enemy->pointsWalk.size()) <= Enemy::kNoisePoint || !enemy->pointsWalk[Enemy::kNoisePoint]) return;
    enemy->pointsWalk[Enemy::kNoisePoint]->transform().SetPosition(playerPos->transform().position());
    enemy->pointInt = Enemy::kNoisePoint;
}

void ClownRobot::StandOrFollow() {
    // At 15 m the robot gives up, at 9 m it follows, at 7 m it carries on as before, at 5 m it
    // stands, and at 3 m it also raises the shield.
    const float d = distanceToTarget();
    if (d > kGiveUpBeyond) {
        status = Patrol;
        return;
    }
    // Between the two distances it keeps doing what it did, so it does not stutter at one edge.
    if (d < kStandWithin) Stand();
    else if (d >= kFollowFrom) Drive(target->transform().position());
    Show(electricShield, d < kShieldWithin);
}

void ClownRobot::Destroy() {
    // A second hit before the removal takes effect must not drop the debris twice.
    if (destroyRequested()) return;
    Engine& e = game();
    for (Ref<SceneObject>* part : {&destroyObj, &wheels, &electricShield})
        if (SceneObject* o = part->Get()) e.Destroy(o);
    if (SceneObject* debris = spawnObj.Get()) e.Instantiate(*debris, transform().position(), transform().rotation())->SetActive(true);
    if (Rigidbody* body = bodyPhysics.Get()) {
        // Hands the body over to physics: gravity can only pull it down once it is no longer
        // kinematic, and WakeUp makes sure a sleeping body notices.
        body->isKinematic = false;
        body->SetUseGravity(true);
        body->WakeUp();
    }
    Show(electricError, true);
    // Silence: the alarm, the sight and the reload go with it, not only the engine.
    Show(warningSound, false);
    Show(lazer, false);
    Show(soundReloadTurel, false);
    Show(taserCatridge, false);
    if (cameraAnim) cameraAnim->SetBool("Warning", false);
    if (audioSource) audioSource->Stop();
    // Halted before its removal is requested, so the wreck does not keep rolling towards its last
    // destination.
    if (NavMeshAgent* a = agent.Get()) a->Stop();
    if (AudioSource* s = engine.Get()) e.Destroy(s);
    if (Animator* a = animator.Get()) e.Destroy(a);
    if (NavMeshAgent* a = agent.Get()) e.Destroy(a);
    if (SceneObject* m = musicRobotTriggers.Get()) e.Destroy(m);
    // Only the component is removed here; the object stays behind as the wreck.
    e.Destroy(this);
}

}  // namespace game
