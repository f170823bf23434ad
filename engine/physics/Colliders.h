#pragma once
// Collision shapes attached to scene objects. A collider takes part in the physics world while it
// is enabled and its object is active; it follows its object's transform and layer.
#include <cstdint>
#include <vector>

#include "engine/core/AppState.h"
#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"

namespace lb {

class Rigidbody;
class PhysicsWorld;
namespace physics_detail {
struct ColliderBody;
}

// World-space axis-aligned box.
struct Bounds {
    Vector3 center, extents;
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }
    bool Contains(Vector3 p) const {
        Vector3 a = min(), b = max();
        return p.x >= a.x && p.x <= b.x && p.y >= a.y && p.y <= b.y && p.z >= a.z && p.z <= b.z;
    }
};

class Collider : public Component {
public:
    enum class Shape : uint8_t { Box, Sphere, Capsule, Mesh };

    Collider() = default;
    // Library objects are never shared: a copy gets its own once it is enabled.
    Collider(const Collider& o) : Component(o), isTrigger(o.isTrigger), navigationStatic(o.navigationStatic) {}
    ~Collider() override;

    bool isTrigger = false;
    // Part of the walkable and blocking geometry the navigation mesh is baked from.
    bool navigationStatic = false;

    // The body this collider moves with (on its own object), or none for static scenery.
    Rigidbody* attachedRigidbody() const;
    // World bounds of the shape; an empty box at the object when the collider is not in the world.
    Bounds bounds() const;
    // In the simulation right now (enabled, object active, valid shape).
    bool inWorld() const;

    virtual Shape shape() const = 0;
    // Triangles of the shape in world space (navigation baking).
    virtual void AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

public:
    // Engine-internal: the collider's entry in the physics world while it is in it.
    physics_detail::ColliderBody* body_ = nullptr;

    LB_COMPONENT(Collider, Component, (isTrigger, navigationStatic), ())
};

class BoxCollider : public Collider {
public:
    Vector3 center{};
    Vector3 size{1, 1, 1};
    Shape shape() const override { return Shape::Box; }
    LB_COMPONENT(BoxCollider, Collider, (center, size), ())
};

class SphereCollider : public Collider {
public:
    Vector3 center{};
    float radius = 0.5f;
    Shape shape() const override { return Shape::Sphere; }
    LB_COMPONENT(SphereCollider, Collider, (center, radius), ())
};

class CapsuleCollider : public Collider {
public:
    Vector3 center{};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;  // axis of the capsule: 0 x, 1 y, 2 z
    Shape shape() const override { return Shape::Capsule; }
    LB_COMPONENT(CapsuleCollider, Collider, (center, radius, height, direction), ())
};

// Static triangle mesh in the object's local space; three indices per triangle.
class MeshCollider : public Collider {
public:
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    Shape shape() const override { return Shape::Mesh; }
    void AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const override;
    LB_COMPONENT(MeshCollider, Collider, (vertices, indices), ())
};

// What a collision callback receives: the other side of the contact.
struct Collision {
    Collider* collider = nullptr;
    SceneObject* object = nullptr;
    Rigidbody* rigidbody = nullptr;
    // This side's velocity minus the other side's, at the contact, just before it was resolved.
    Vector3 relativeVelocity{};
    Vector3 contactPoint{};
    Vector3 normal{};
};

}  // namespace lb
