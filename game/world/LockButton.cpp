/*
 * Runs the lock-picking turn while the button is held. The pointer events only set unlockProcess;
 * FixedRun reads it to choose Turn or SpringBack, then handles a broken pick. Turn takes its limit
 * from lockerState and either rotates the cylinder, wears the pick or opens the padlock. ResetLock
 * ends both a success and a break.
 */
#include "game/world/LockButton.h"

#include "game/interaction/Inventor.h"
#include "game/world/Pudlock.h"
#include "game/world/PudlockRay.h"
#include "game/world/PudlockSystem.h"

namespace game {

LB_REGISTER(LockButton)

void LockButton::OnPointerDown(const PointerEventData&) {
    unlockProcess = true;
    if (AudioSource* a = audioSource.Get()) a->PlayOneShot(soundStart);
}

void LockButton::OnPointerUp(const PointerEventData&) { unlockProcess = false; }

void LockButton::SetLoop(bool on) {
    if (AudioSource* loop = soundLoop.Get()) loop->SetEnabled(on);
}

float LockButton::CylinderZ() const {
    const SceneObject* c = locker.Get();
    return c ? c->transform().localRotation().z : 0.0f;
}

void LockButton::Wear(float dt) { healthPicklock -= kWearPerSecond * dt; }

void LockButton::FixedRun() {
    const float dt = engine().deltaTime();
    if (unlockProcess) Turn(dt);
    else SpringBack(dt);

    if (healthPicklock <= 0) {
        PudlockRay* ray = pudlockRay.Get();
        if (ray)
            if (Inventor* inv = ray->inventor.Get()) inv->picklockAmount -= 1;
        if (AudioSource* p = playerSource.Get()) p->PlayOneShot(destroySound);
        ResetLock();
        if (ray)
            if (Pudlock* lock = ray->pudlockScr.Get()) lock->DestroyPicklock();
        healthPicklock = kFullHealth;
    }
}

void LockButton::Turn(float dt) {
    // A lockerState outside the table keeps the last limit and colour.
    if (lockerState >= 0 && lockerState <= 4) {
        state = kTurning[lockerState].limit;
        indicatorColor = kTurning[lockerState].color;
    }
    SetLoop(true);
    const float z = CylinderZ();
    // The colour shows only once the cylinder has turned a little.
    if (z <= state / 2.2f)
        if (PudlockSystem* system = pudlockSystem.Get()) system->PaintIndicator(indicatorColor);

    if (z > state) {
        if (SceneObject* c = locker.Get()) {
            const Quaternion r = c->transform().localRotation();
            // The target is always 90 degrees beyond the current rotation, so the turn does not
            // slow down near the limit.
            c->transform().SetLocalRotation(Quaternion::Lerp(r, r * Quaternion::Euler(0, 0, -90), 2 * dt));
        }
        if (lockerState != 4) Wear(dt);
    } else if (lockerState == 4) {
        // Clears unlockProcess before opening, so the next step does not open the padlock again.
        ResetLock();
        if (PudlockRay* ray = pudlockRay.Get())
            if (Pudlock* lock = ray->pudlockScr.Get()) lock->PudlockOpen();
    } else {
        // At a wrong limit the cylinder stops but the pick goes on wearing.
        Wear(dt);
    }
}

void LockButton::SpringBack(float dt) {
    SetLoop(false);
    if (CylinderZ() > 0) return;
    if (SceneObject* c = locker.Get())
        c->transform().SetLocalRotation(Quaternion::Lerp(c->transform().localRotation(), Quaternion::Identity(), 5 * dt));
}

void LockButton::ResetLock() {
    if (SceneObject* c = locker.Get()) c->transform().SetLocalRotation(Quaternion::Identity());
    unlockProcess = false;
    SetLoop(false);
    if (PudlockSystem* system = pudlockSystem.Get())
        if (Slider* s = system->slider.Get()) s->SetValue(PudlockSystem::kStartPosition);
}

}  // namespace game
