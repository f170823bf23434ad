#pragma once
// The physics world of an engine (created on first use) and the scene queries: ray cast,
// sphere check and collect-all-in-sphere. Moved transforms are picked up before every query and
// every step; the step runs inside the fixed step, followed by that step's contact callbacks.
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"

class btDiscreteDynamicsWorld;
class btCollisionWorld;

namespace lb {

struct RaycastHit {
    Vector3 point{}, normal{};
    float distance = 0;
    // Read as none once the collider (or its object) is destroyed.
    Collider* collider() const { return collider_.Get(); }
    SceneObject* object() const {
        Collider* c = collider_.Get();
        return c ? &c->object() : nullptr;
    }
    Transform* transform() const {
        SceneObject* o = object();
        return o ? &o->transform() : nullptr;
    }
    Rigidbody* rigidbody() const;
    Ref<Collider> collider_;
};

// Scenarios and logs read a hit as {"object", "point", "normal", "distance"}; it is never set from data.
namespace detail {
template <>
struct CodecOf<RaycastHit> {
    static const FieldCodec* Get();
};
}  // namespace detail

namespace physics_detail {
struct Impl;
}

class PhysicsWorld : public EngineSystem {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    static PhysicsWorld& Of(Engine& engine);
    SystemOrder order() const override { return SystemOrder::Physics; }

    Vector3 gravity{0, -9.81f, 0};

    // `maxDistance` is clamped to a large finite length; the collider containing the origin is skipped.
    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, uint32_t layerMask);
    bool CheckSphere(Vector3 center, float radius, uint32_t layerMask);
    std::vector<Collider*> OverlapSphere(Vector3 center, float radius, uint32_t layerMask);
    // The world bounds of a collider as the next query sees it (moved transforms picked up
    // first): every point a ray can hit on it lies inside them.
    Bounds QueryBounds(const Collider& c);

    // Picks up every moved transform and layer change now. Steps do it themselves; queries do it
    // for bodies, capsules and colliders that moved during the last second.
    void SyncTransforms();
    // The library world, for comparisons and tools.
    btDiscreteDynamicsWorld& bulletWorld();
    size_t colliderCount() const;

    void FixedStep(float step) override;
    void ComponentDestroyed(Component& c) override;

    // Used by the components of this module.
    void Register(Collider& c);
    void Unregister(Collider& c);
    void RebuildObject(SceneObject& o);
    int MoveController(CharacterController& cc, Vector3 displacement);

private:
    void SyncForQuery();
    Engine& engine_;
    std::unique_ptr<physics_detail::Impl> impl_;
};

struct Physics {
    static constexpr uint32_t AllLayers = 0xFFFFFFFFu;
    static constexpr uint32_t IgnoreRaycastLayer = 1u << 2;
    static constexpr uint32_t DefaultRaycastLayers = ~IgnoreRaycastLayer;

    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = INFINITY,
                        uint32_t layerMask = DefaultRaycastLayers);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = INFINITY,
                        uint32_t layerMask = DefaultRaycastLayers);
    static bool CheckSphere(Vector3 center, float radius, uint32_t layerMask = DefaultRaycastLayers);
    static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, uint32_t layerMask = AllLayers);
    static void SyncTransforms();
};

}  // namespace lb
