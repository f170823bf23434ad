/*
 * Runs the clown: what it senses, where it goes and how it kills. Each Run first checks its
 * surroundings and picks the eye to look from, then updates evilTrigger from the sight rays, and
 * takes either ChaseStep or PatrolStep. DoorChecker comes last, because those steps choose the eye
 * it probes from; what it decides takes effect in the next frame. Attack is entered from ChaseStep
 * and repeats until its timer ends in a death. The member hit is shared by the ray methods, so its
 * content lasts only until the next cast.
 */
#include "game/enemy/Enemy.h"

#include <algorithm>
#include <cmath>

#include "game/death/DethRespawn.h"
#include "game/death/HealthManager.h"
#include "game/flow/LoadDifficulty.h"
#include "game/interaction/Inventor.h"
#include "game/player/MobileFirstPersonController.h"
#include "game/world/Door.h"
#include "game/world/FusePower.h"
#include "game/world/HackDoor.h"

namespace game {

LB_REGISTER(Enemy)

namespace {

constexpr const char* kAnimParameter = "EnemyAnimStay";
constexpr const char* kDoorParameter = "AttackDoor";

// Waypoints the clown runs to; PatrolStep picks both the speed and the animation from this.
bool IsFastPoint(int i) { return i == Enemy::kRetreatPoint || (i >= Enemy::kGeneratorPatrolPoint && i <= Enemy::kGeneratorPoint); }
// On the way to these the clown drops nothing, and its drop timer stands still.
bool IsErrandPoint(int i) { return i == Enemy::kNoisePoint || i == Enemy::kPowerBoxPoint || i == Enemy::kGeneratorPoint; }

void Show(const Ref<SceneObject>& o, bool on) {
    if (SceneObject* p = o.Get()) p->SetActive(on);
}

}  // namespace

void Enemy::CallTo(Vector3 where) {
    // Moves the waypoint itself, so a new call redirects a clown already on its way. at() throws
    // if the list is too short.
    pointsWalk.at(kNoisePoint)->transform().SetPosition(where);
    // A second call during the first must not save the noise point as the place to return to, or
    // the round would be lost.
    if (pointInt != kNoisePoint) pointSaveInt = pointInt;
    pointInt = kNoisePoint;
}

// The round is 1 to 11, or 1 to 12 with the generator on; point 0 is not part of it. Without the
// generator 10 leads to 11, and 11 wraps to 1. After a noise or the power box it goes on from the
// saved point: saved 4 leads to 5.
int Enemy::NextPoint(int from, int saved, bool generatorOn) {
    // The generator adds waypoint 12 to the round.
    const int last = generatorOn ? 11 : 10;
    int k = from;
    if (k == kNoisePoint || k == kPowerBoxPoint) {
        k = saved;
        if (k > last) k = 0;
    } else if (k > last) {
        k = 0;
    }
    return k + 1;
}

// ------------------------------------------------------------------ senses

bool Enemy::GetRaycast(Vector3 dir) {
    Vector3 origin = pointEye->transform().position() + offset;
    // Cleared so that a miss does not leave the result of an earlier cast behind.
    hit = RaycastHit{};
    if (!PhysicsWorld::Of(engine()).Raycast(origin, dir, hit, static_cast<float>(rayDistance), ignoreMaskRay)) return false;
    SceneObject* o = hit.object();
    return o && o->CompareTag("Player");
}

// A cheap test before the real casts: could any ray of the fan touch the bounding box of a player
// collider? It ignores walls, so yes only means that casting is worthwhile. A wrong no would blind
// the clown, hence the slack below.
bool Enemy::FanMayReachPlayer(Vector3 origin) {
    Engine& e = engine();
    // The collider list is rebuilt only when the scene's structure version changes; the tag search
    // is too much to repeat for each scan.
    if (playerCollidersVersion_ != e.structureVersion()) {
        playerColliders_.clear();
        if (e.IsTagDeclared("Player"))
            for (SceneObject* o : e.FindGameObjectsWithTag("Player"))
                for (Collider* c : o->GetComponents<Collider>()) playerColliders_.emplace_back(c);
        playerCollidersVersion_ = e.structureVersion();
    }
    const float reach = std::min(static_cast<float>(rayDistance), 1e6f);
    // Written as a negation so that NaN is turned away along with negative distances.
    if (!(reach >= 0)) return false;
    PhysicsWorld& physics = PhysicsWorld::Of(e);
    for (const Ref<Collider>& ref : playerColliders_) {
        const Collider* c = ref.Get();
        if (!c) continue;
        const Bounds b = physics.QueryBounds(*c);
        // A little slack, so rounding can only make the test say yes.
        const float slack = 1e-3f + 1e-4f * (std::fabs(b.center.x) + std::fabs(b.center.y) + std::fabs(b.center.z));
        // For bounds centred at (50, 1, 49) the slack is 0.001 + 0.0001 * 100 = 0.011 on each
        // side.
        const Vector3 lo = b.center - b.extents - Vector3{slack, slack, slack};
        const Vector3 hi = b.center + b.extents + Vector3{slack, slack, slack};
        for (const Vector3& dir : fanDirections_) {
            // With unit length, the t values below are distances and can be compared with reach.
            const Vector3 d = dir.Normalized();
            // t0 to t1 is the stretch of the ray inside the box on the axes checked so far. If x
            // allows 6 to 7 and z allows 4 to 5, then t0 = 6 lies beyond t1 = 5 and the ray
            // misses.
            float t0 = 0, t1 = reach + slack;
            for (int i = 0; i < 3 && t0 <= t1; ++i) {
                // A ray parallel to this pair of faces cannot be divided by its direction. It
                // either starts between them, and the axis sets no limit, or it never gets there,
                // and the stretch is made empty.
                if (std::fabs(d[i]) < 1e-9f) {
                    if (origin[i] < lo[i] || origin[i] > hi[i]) t0 = t1 + 1;
                    continue;
                }
                float ta = (lo[i] - origin[i]) / d[i], tb = (hi[i] - origin[i]) / d[i];
                // With a negative direction the far face comes first, so the two are put in order.
                if (ta > tb) std::swap(ta, tb);
                t0 = std::max(t0, ta);
                t1 = std::min(t1, tb);
            }
            if (t0 <= t1) return true;
        }
    }
    return false;
}

bool Enemy::RayToScan() {
    // Also keeps the step below from dividing by zero.
    if (rays < 1) return false;
    const Transform& t = transform();
    // The angle opens to each side, and the outermost ray stops one step short of it. With angle
    // 90 and rays 3 the step is 30 degrees, giving rays at 0, 30 and 60 on both sides, five in
    // all.
    const float step = angle * static_cast<float>(M_PI) / 180.0f / static_cast<float>(rays);
    fanDirections_.clear();
    float a = 0;
    for (int i = 0; i < rays; ++i) {
        const float s = std::sin(a), c = std::cos(a);
        fanDirections_.push_back(t.TransformDirection({s, 0, c}));
        // The middle ray has no mirror image and is added once.
        if (s != 0.0f) fanDirections_.push_back(t.TransformDirection({-s, 0, c}));
        a += step;
    }
    // Most frames the player is behind the clown or out of range: no ray could reach, none is cast.
    if (!FanMayReachPlayer(pointEye->transform().position() + offset)) {
        // Leaves hit as empty as a fan of misses would.
        hit = RaycastHit{};
        return false;
    }
    bool seen = false;
    // Every ray is cast, whatever the earlier ones found.
    for (const Vector3& dir : fanDirections_)
        if (GetRaycast(dir)) seen = true;
    return seen;
}

void Enemy::RayToBack() {
    PhysicsWorld& physics = PhysicsWorld::Of(engine());
    for (const Ref<SceneObject>& point : pointsBackVision) {
        SceneObject* p = point.Get();
        if (!p) continue;
        hit = RaycastHit{};
        if (!physics.Raycast(p->transform().position(), p->transform().forward(), hit, kBackRayLength, ignoreMaskRay)) continue;
        SceneObject* o = hit.object();
        // The flag holds on: a ray that hits nothing leaves it alone, and one that hits something
        // else clears it only during a chase.
        if (o && o->CompareTag("Player")) visibleBack = true;
        else if (evilTrigger) visibleBack = false;
    }
}

// ------------------------------------------------------------------ the frame

void Enemy::Start() {
    // These checks only log. A missing reference does not stop the clown here; it fails later,
    // where it is used.
    Log& log = engine().log();
    const std::string where = object().Path() + ": Enemy.";
    if (pointsWalk.size() < static_cast<size_t>(kGeneratorPoint + 1))
        log.Warning(where + "pointsWalk has " + std::to_string(pointsWalk.size()) + " waypoints; 16 are needed");
    for (size_t i = 0; i < pointsWalk.size(); ++i)
        if (!pointsWalk[i]) log.Warning(where + "pointsWalk[" + std::to_string(i) + "] is missing");
    if (dropObject.size() < static_cast<size_t>(kDropKinds))
        log.Warning(where + "dropObject has " + std::to_string(dropObject.size()) + " templates; 5 are needed");
    // The target has to be a child of the player, because PlayerController and PlayerInventor look
    // for their components on its parent.
    SceneObject* t = target.Get();
    if (!t) log.Warning(where + "target is missing");
    else if (!t->parent() || !t->parent()->GetComponent<MobileFirstPersonController>())
        log.Warning(where + "target is not below the player (no MobileFirstPersonController on its parent)");
    for (auto [ok, name] : {std::pair{agent.IsLive(), "agent"}, {eyeUp.IsLive(), "eyeUp"}, {eyeDown.IsLive(), "eyeDown"},
                            {attackMusic.IsLive(), "attackMusic"}, {dethRespawn.IsLive(), "dethRespawn"},
                            {healthManager.IsLive(), "healthManager"}, {head.IsLive(), "head"},
                            {targetHead.IsLive(), "targetHead"}})
        if (!ok) log.Warning(where + name + " is missing");
}

void Enemy::Run() {
    const Vector3 at = transform().position();
    PhysicsWorld& physics = PhysicsWorld::Of(engine());
    // isCrouch is about the clown in a low passage, not about the player; the player's own
    // crouching is crouchId.
    isCrouch = physics.CheckSphere(at, kCrouchCheckRadius, crouchLayer);
    isObjectClown = physics.CheckSphere(at, kObjectCheckRadius, clownObjLayer);

    if (PlayerController().crouchId == 1) {
        // A crouching player is not looked for behind; what the back rays saw last still counts.
        pointEye = eyeDown;
        distancePlayer = kCrouchPresence;
    } else {
        RayToBack();
        pointEye = eyeUp;
        distancePlayer = kStandPresence;
    }

    // In ghost mode sight neither starts nor ends a chase, so evilTrigger keeps the value it had.
    if (!ghostMode) {
        // A sighting does not refill the grace timer; PatrolStep does. The unseen time far from
        // the player therefore adds up over one chase.
        if (RayToScan() || visibleBack) {
            evilTrigger = true;
        } else if (DistanceToTarget() > static_cast<float>(distancePlayer)) {
            // Close by, the chase never ends by itself; farther away it ends after the grace time.
            if (timerEvilTrigger <= 0) evilTrigger = false;
            else if (evilTrigger) timerEvilTrigger -= engine().deltaTime();
        }
    }

    if (evilTrigger) ChaseStep();
    else PatrolStep();
    DoorChecker();
}

void Enemy::ChaseStep() {
    if (soundAttackDoor) {
        soundAttackDoor->SetActive(false);
        hackActive = false;
    }
    // Refilled so that the first stop after the chase lasts its full time.
    idleTimer = kIdleTime;

    const float dt = engine().deltaTime();
    // Uses the reach chosen in an earlier chase frame; it is updated below, only while the player
    // is out of reach.
    if (DistanceToTarget() <= distanceAttack) {
        // Once begun, the kill goes on through isAttack even if the rays lose the player, but
        // dontAttack still holds it back.
        if ((RayToScan() || visibleBack || isAttack) && !dontAttack) Attack();
        return;
    }

    // lostTrigger is armed only at full volume, so a chase that ends during the fade-in brings no
    // lost sound later.
    if (attackMusic->volume < 1) attackMusic->volume = std::min(1.0f, attackMusic->volume + kMusicFade * dt);
    else lostTrigger = true;

    if (isCrouch) {
        pointDoorCheck = eyeDown;
        distanceAttack = kReachInPassage;
        agent->speed = speedCrouch;
        SetAnim(CrouchWalk);
    } else {
        pointDoorCheck = eyeUp;
        distanceAttack = PlayerController().crouchId == 1 ? kReachCrouchedPlayer : kReachStandingPlayer;
        agent->speed = speedEvil;
        SetAnim(RunFast);
    }
    agent->Resume();
    agent->SetDestination(target->transform().position());
}

void Enemy::PatrolStep() {
    const float dt = engine().deltaTime();
    timerEvilTrigger = kChaseGrace;

    if (timerDropStay > 0 && dropNum != 0 && !isCrouch && !IsErrandPoint(pointInt) && !hackActive) timerDropStay -= dt;

    // The lost sound waits until the chase music has faded out, and lostTrigger lets it play once.
    if (attackMusic->volume > 0) {
        attackMusic->volume = std::max(0.0f, attackMusic->volume - kMusicFade * dt);
    } else if (lostTrigger) {
        musicAuidoSource->PlayOneShot(lostSound);
        lostTrigger = false;
    }

    SceneObject& point = *pointsWalk.at(static_cast<size_t>(pointInt));
    // The stop at the power box becomes a repair only if the power is off and the box is not
    // destroyed.
    const bool repairDue = pointInt == kPowerBoxPoint && fusePower && !fusePower->onDestroyPower && fusePower->power == 0;

    if (Vector3::Distance(transform().position(), point.transform().position()) < kArriveDistance) {
        SetAnim(repairDue ? Repair : isCrouch ? CrouchStay : Stay);
        // The same timer serves stops at waypoints and stops for a drop, so each of them refills
        // it when done.
        if (idleTimer > 0) {
            agent->Stop();
            idleTimer -= dt;
            return;
        }
        if (repairDue) {
            // The power returns only after the full wait; a chase that breaks in earlier leaves
            // the repair undone.
            fusePower->power = 1;
            fusePower->PowerState();
        }
        pointInt = NextPoint(pointInt, pointSaveInt, generatorOn);
        agent->Resume();
        idleTimer = kIdleTime;
        return;
    }

    // The conditions are tested again although the timer already observes them: the clown may have
    // entered a passage or come near another dropped object since it ran out.
    if (timerDropStay <= 0 && dropNum != 0 && !isObjectClown && !isCrouch && !IsErrandPoint(pointInt) && !hackActive) {
        SetAnim(Drop);
        if (idleTimer > 0) {
            agent->Stop();
            idleTimer -= dt;
            return;
        }
        const int r = engine().random().Range(0, kDropKinds);
        SceneObject* original = static_cast<size_t>(r) < dropObject.size() ? dropObject[static_cast<size_t>(r)].Get() : nullptr;
        if (original) {
            engine().Instantiate(*original, pointDrop->transform().position(), pointDrop->transform().rotation());
        } else {
            // A gap in the templates must not hold the clown at the drop for ever.
            engine().log().Warning(object().Path() + ": Enemy.dropObject[" + std::to_string(r) +
                                   "] is missing; nothing dropped");
        }
        // Counted even when the template was missing, so the clown does not try the same drop for
        // ever.
        --dropNum;
        agent->Resume();
        idleTimer = kIdleTime;
        // The upper bound is excluded by Range, hence the + 1.
        timerDropStay = static_cast<float>(engine().random().Range(kDropWaitMin, kDropWaitMax + 1));
        return;
    }

    Door* metalDoor = hackDoor ? hackDoor->door.Get() : nullptr;
    if (hackActive && metalDoor && metalDoor->doorStay == 0) {
        // The timer is not refilled when a chase interrupts, so the clown later goes on with the
        // time that was left.
        if (timerAttackDoor > 0) {
            agent->Stop();
            Show(soundAttackDoor, true);
            SetAnim(AttackStand, true);
            timerAttackDoor -= dt;
        } else {
            if (soundAttackDoor) engine().Destroy(soundAttackDoor.Get());
            // Stays at 0 for good, and DoorChecker needs it above 0 to set hackActive: the door is
            // broken open only once.
            timerAttackDoor = 0;
            hackDoor->Hack();
            agent->Resume();
            hackActive = false;
        }
        return;
    }

    Show(soundAttackDoor, false);
    if (isCrouch) {
        pointDoorCheck = eyeDown;
        agent->speed = speedCrouch;
        SetAnim(CrouchWalk);
    } else {
        pointDoorCheck = eyeUp;
        const bool fast = IsFastPoint(pointInt);
        agent->speed = fast ? speedFast : speedLow;
        SetAnim(fast ? RunFast : Walk);
    }
    agent->Resume();
    agent->SetDestination(point.transform().position());
}

// ------------------------------------------------------------------ doors

void Enemy::DoorChecker() {
    SceneObject* from = pointDoorCheck.Get();
    if (!from) return;
    hit = RaycastHit{};
    if (!PhysicsWorld::Of(engine()).Raycast(from->transform().position(), from->transform().forward(), hit, kDoorRayLength,
                                            ignoreMaskRay))
        return;
    // Kept in a local, because the RayToScan call further down overwrites hit.
    SceneObject* struck = hit.object();
    if (!struck) return;

    if (Door* door = struck->GetComponent<Door>()) {
        // isOpened means unlocked, while doorStay is the leaf itself: 1 open, 0 shut. DoorStatus
        // applies the new value.
        if (door->isOpened && door->doorStay != 1) {
            door->doorStay = 1;
            door->DoorStatus();
            // Doors opened in a chase are left open; only on patrol does the clown close them
            // behind it.
            if (!evilTrigger && !door->isNotClose) {
                doorBack = struck;
                // Called by name, so the text must match the method.
                Invoke("DoorClose", kDoorCloseDelay);
            }
        } else if (!door->isOpened) {
            // Locked: give up and fall back to the retreat point.
            pointInt = kRetreatPoint;
            evilTrigger = false;
        }
    }

    // With the player in view the metal door is left alone; breaking it open belongs to the
    // patrol, which is why evilTrigger is cleared below.
    if (struck->CompareTag("MetalDoorClose") && !RayToScan()) {
        Door* metalDoor = hackDoor ? hackDoor->door.Get() : nullptr;
        if (!metalDoor) return;
        if (metalDoor->doorStay == 1) {
            hackActive = false;
        } else if (metalDoor->doorStay == 0 && timerAttackDoor > 0) {
            evilTrigger = false;
            hackActive = true;
        }
    }
}

void Enemy::DoorClose() {
    SceneObject* door = doorBack.Get();
    // The door also stays open if a drop is due at this moment.
    if (!door || timerDropStay <= 0) return;
    if (Door* d = door->GetComponent<Door>()) {
        d->doorStay = 0;
        d->DoorStatus();
    }
    doorBack.Reset();
}

// ------------------------------------------------------------------ the kill

void Enemy::TurnTowards(Transform& t, Vector3 to, float factor) {
    Quaternion look = Quaternion::LookRotation(to - t.position(), Vector3::Up());
    // Covers a share of the remaining turn, so repeated calls start fast and ease out: at factor
    // 0.1 a 90 degree turn shrinks to about 81, then 73.
    t.SetRotation(Quaternion::Lerp(t.rotation(), look, factor));
}

// Called every frame of the kill, so the steps before the timer must bear repeating.
void Enemy::Attack() {
    const float dt = engine().deltaTime();
    agent->Stop();
    agent->speed = 0;

    Inventor& inventor = PlayerInventor();
    // Empties the player's hand; ItemActive then applies the cleared tag.
    inventor.tagItem.clear();
    inventor.ItemActive();

    SetAnim(isCrouch ? AttackCrouch : AttackStand);

    PlayerController().SetEnabled(false);
    for (const Ref<SceneObject>& c : canvasDisable) Show(c, false);
    Show(dethCanvas, true);
    if (Camera* cam = playerItemCamera.Get()) cam->SetEnabled(false);

    // Capped at 1 so that a long frame ends on the target and does not turn past it.
    const float factor = std::min(1.0f, kTurnRate * dt);
    TurnTowards(transform(), target->transform().position(), factor);
    TurnTowards(head->transform(), targetHead->transform().position(), factor);
    // Turns the player's side to the clown as well, after the clown's head has moved, so the two
    // end up face to face.
    TurnTowards(targetHead->transform(), head->transform().position(), factor);

    if (timerDeth > 0) {
        // Keeps ChaseStep coming back here and makes Destability hold off a stun until the kill is
        // over.
        isAttack = true;
        Show(sceneMusic, false);
        Show(screamerSound, true);
        timerDeth -= dt;
        return;
    }
    Show(screamerSound, false);
    // Set before either ending is started, so that the death uses the punch sound.
    dethRespawn->sound = punchSound;
    if (Survives(healthManager->healthAmount, inventor.ticketAmount)) dethRespawn->Deth();
    else dethRespawn->EndDeth();
    isAttack = false;
}

// ------------------------------------------------------------------ helpers

void Enemy::SetAnim(int value, bool atDoor) {
    Animator* a = animator.Get();
    if (!a) return;
    a->SetInteger(kAnimParameter, value);
    // Not every controller has the door parameter, so it is looked up before it is set.
    // AttackStand serves both the kill and the door, and this bool tells them apart.
    if (a->controller && a->controller->FindParameter(kDoorParameter) >= 0) a->SetBool(kDoorParameter, atDoor);
}

MobileFirstPersonController& Enemy::PlayerController() const {
    SceneObject* player = target->parent();
    MobileFirstPersonController* c = player ? player->GetComponent<MobileFirstPersonController>() : nullptr;
    // Throws rather than returning null, so callers can use the result without a check.
    if (!c) throw MissingReferenceError("Enemy.target has no parent with a MobileFirstPersonController");
    return *c;
}

Inventor& Enemy::PlayerInventor() const {
    SceneObject* player = target->parent();
    Inventor* i = player ? player->GetComponent<Inventor>() : nullptr;
    if (!i) throw MissingReferenceError("Enemy.target has no parent with an Inventor");
    return *i;
}

float Enemy::DistanceToTarget() const { return Vector3::Distance(transform().position(), target->transform().position()); }

}  // namespace game
