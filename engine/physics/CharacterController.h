#pragma once
// The character capsule: an upright capsule moved by displacement with collide-and-slide. It is a
// collider (rays and sphere checks see it) and counts as a kinematic body for trigger volumes.
#include "engine/physics/Colliders.h"

namespace lb {

enum CollisionFlags : int { CollidedNone = 0, CollidedSides = 1, CollidedAbove = 2, CollidedBelow = 4 };

class CharacterController : public Collider {
public:
    Vector3 center{};
    float radius = 0.5f;
    float height = 2.0f;
    float slopeLimit = 45.0f;
    float stepOffset = 0.3f;
    float skinWidth = 0.08f;
    float minMoveDistance = 0.001f;

    // Moves by `displacement`, sliding along what it hits; a displacement shorter than
    // minMoveDistance is ignored. Returns CollisionFlags bits.
    int Move(Vector3 displacement);
    bool isGrounded() const { return (lastFlags_ & CollidedBelow) != 0; }
    int collisionFlags() const { return lastFlags_; }
    // Velocity of the last move.
    Vector3 velocity() const { return velocity_; }

    Shape shape() const override { return Shape::Capsule; }

protected:
    void OnEnable() override;

private:
    friend class PhysicsWorld;
    int lastFlags_ = 0;
    Vector3 velocity_{};

public:
    LB_COMPONENT(CharacterController, Collider, (center, radius, height, slopeLimit, stepOffset, skinWidth, minMoveDistance), ())
};

}  // namespace lb
