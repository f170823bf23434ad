/*
 * Runs the clown's stun from the fields that others fill in. While none is ordered, Run keeps
 * choosing which way the clown would fall, so the answer is ready when destab is set. During a
 * stun it holds Enemy and the agent off, lays the body along the floor and drives the animation
 * from the time left. When the time runs out it gives control back to Enemy and clears the flags
 * for the next order.
 */
#include "game/enemy/Destability.h"

#include "engine/physics/Physics.h"
#include "game/enemy/Enemy.h"

namespace game {

LB_REGISTER(Destability)
LB_APP_STATE_RESET([] { Destability::movementDirection = Vector3::Zero(); })

void Destability::ChooseFall() {
    // In a low passage there is just one way to fall, so no wall is looked for.
    if (enemy->isCrouch) {
        destabilityStay = Crouched;
        return;
    }
    // Measured from the clown's local position, as the clown has always done; with the clown at
    // the top of the scene it is its position.
    RaycastHit wall;
    const bool wallAhead = PhysicsWorld::Of(engine()).Raycast(transform().localPosition(), transform().forward(), wall, kWallRay,
                                                              Physics::DefaultRaycastLayers);
    destabilityStay = wallAhead ? Forward : Backward;
}

void Destability::LieOnTheFloor() {
    RaycastHit floor;
    if (!PhysicsWorld::Of(engine()).Raycast(transform().position(), Vector3::Down(), floor, kFloorRay, Physics::DefaultRaycastLayers))
        return;
    SceneObject* o = floor.object();
    // Only floors tagged "Concrete" tilt the body; over others it keeps its rotation.
    if (!o || !o->CompareTag("Concrete")) return;
    const Vector3 n = floor.normal;
    // Takes out the part of the facing that points along the floor's normal. With normal (0, 1, 0)
    // and facing (0.6, 0.8, 0) this leaves (0.6, 0, 0), normalized to (1, 0, 0).
    const Vector3 along = (movementDirection - n * Vector3::Dot(n, movementDirection)).Normalized();
    transform().SetRotation(Quaternion::LookRotation(along, n));
}

void Destability::Run() {
    // A kill in progress holds the stun back: its time does not run until isAttack is cleared.
    if (!destab || enemy->isAttack) {
        isSaveDirection = true;
        ChooseFall();
        return;
    }

    const float dt = engine().deltaTime();
    if (AudioSource* run = audioRun.Get()) run->volume = 0;
    enemy->agent->Stop();
    enemy->SetEnabled(false);

    if (isSaveDirection) {
        // Saved once per stun. LieOnTheFloor turns the body each frame, so reading the facing
        // again later would build on its own result.
        movementDirection = transform().forward();
        isSaveDirection = false;
    }
    LieOnTheFloor();

    Animator& anim = *animator;
    if (isHard) {
        if (timeTextDestroy > 0) timeTextDestroy -= dt;
        switch (destabilityStay) {
            case Crouched:
                if (distabilityTime > 0) anim.SetBool("DieCrouch", true);
                break;
            case Backward:
                // True until 6.6 s are left: a 10 s stun lies flat for 3.4 s and spends the rest
                // getting up. The forward fall works the same way with 2.7 s.
                anim.SetBool("DieBack", distabilityTime >= kGetUpBack);
                break;
            default:
                anim.SetBool("DieForward", distabilityTime >= kGetUpForward);
                break;
        }
        // A heavy stun overrides the stagger and glue poses, even if isGlue is set.
        anim.SetBool("GlueDestability", false);
        anim.SetBool("Destability", false);
    } else {
        if (distabilityTime > 0) {
            anim.SetBool("GlueDestability", isGlue);
            anim.SetBool("Destability", !isGlue);
        }
        if (timeTextDestroy > 0) timeTextDestroy -= dt;
    }

    if (distabilityTime > 0) {
        distabilityTime -= dt;
    } else {
        if (glueTexture) engine().Destroy(glueTexture.Get());
        enemy->agent->Resume();
        enemy->SetEnabled(true);
        if (!enemy->ghostMode) enemy->evilTrigger = true;
        isHard = false;
        isGlue = false;
        // DieBack and DieForward need no reset here: with no time left, the heavy branch above has
        // already set them false.
        anim.SetBool("DieCrouch", false);
        anim.SetBool("GlueDestability", false);
        anim.SetBool("Destability", false);
        distabilityTime = 0;
        destab = false;
    }

    if (timeTextDestroy <= 0) {
        if (Text* t = textTimer.Get()) t->text.clear();
        timeTextDestroy = 0;
    }
}

}  // namespace game
