#pragma once
// A simulated body for the collider on the same object: dynamic (forces, gravity, contacts) or
// kinematic (moved by its transform, pushes dynamic bodies). Removing the component leaves the
// collider as static scenery.
#include "engine/physics/Colliders.h"

class btRigidBody;

namespace lb {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody : public Component {
public:
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool isKinematic = false;
    // Read through useGravity; SetUseGravity wakes a sleeping body when gravity comes back on.
    bool useGravity = true;

    void SetUseGravity(bool on);
    void SetKinematic(bool on);

    Vector3 velocity() const;
    void SetVelocity(Vector3 v);
    Vector3 angularVelocity() const;  // radians per second
    void SetAngularVelocity(Vector3 w);
    Vector3 position() const;

    // Default mode: a continuous force over the next fixed step (dv = F / mass * step).
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    // The collider this body carries (first collider on the object in the world), if any.
    Collider* collider() const;

protected:
    void Awake() override;
    void OnEnable() override;

public:
    // Engine-internal state, shared with the physics world.
    btRigidBody* rigid() const;
    // Kept here so values survive hiding (the library body goes away with the collider).
    Vector3 velocity_{}, angularVelocity_{};
    Vector3 pendingForce_{}, pendingImpulse_{};
    bool wantSleep_ = false;

public:
    LB_COMPONENT(Rigidbody, Component, (mass, drag, angularDrag, isKinematic, useGravity), (Sleep, WakeUp))
};

}  // namespace lb
