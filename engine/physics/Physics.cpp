/*
 * Keeps a Bullet world in step with the scene's colliders and answers ray and sphere queries
 * against it. A collider that is enabled gets a ColliderBody record at once and its Bullet object
 * at the next query, move or step, when its fields are read. FixedStep then runs in a fixed order:
 * take over what scripts changed, simulate, write dynamic bodies back to their transforms, collect
 * contacts, and call the callbacks last. Queries walk Bullet's broadphase trees but use their own
 * shape tests for boxes, spheres and capsules, so the analytic fields of a ColliderBody must agree
 * with its Bullet object. Character capsules move between steps by sweeps of their own. Transform
 * version numbers tell a script's move from one the physics wrote itself.
 */
#include "engine/physics/Physics.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <nlohmann/json.hpp>

namespace lb {
namespace physics_detail {

// Static scenery only meets bodies; bodies meet everything. Static pairs are never even considered.
constexpr int kStaticGroup = 1;
constexpr int kBodyGroup = 2;
// Longest ray that is cast. RayMesh computes an end point as origin + d * tmax, and an infinite
// distance would turn that into infinities, or NaN where a component of d is 0.
constexpr float kFarAway = 1e5f;
// Distance the character capsule stops short of what a sweep hits, so that the next sweep does not
// begin in contact. MoveController lowers it to skinWidth when that is smaller.
constexpr float kContactGap = 0.005f;
// Number of steps for which moved or rebuilt scenery stays awake and in the hot list. Changed at
// step 100, it is still recent at step 149 and settles at step 150.
constexpr uint64_t kHotSteps = 50;

inline btVector3 B(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 V(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion BQ(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion VQ(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
// Sizes are built from the absolute scale, so a mirrored object (scale -1 on an axis) keeps
// positive extents; centre offsets use the signed scale and do change sides.
inline Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

using Params = std::array<float, 12>;

// The world's record of one registered collider, allocated by Register and freed by Unregister or
// the world's destructor. Its address is the user pointer of the Bullet object, so it is held by
// pointer and must not move. Without a shape and object it is either waiting for JoinFresh or has
// fields no shape can be built from.
struct ColliderBody {
    PhysicsWorld* world = nullptr;
    Collider* owner = nullptr;
    CharacterController* controller = nullptr;
    Rigidbody* rb = nullptr;
    const Transform* transform = nullptr;
    SceneObject* sceneObject = nullptr;
    // Own position in Impl::bodies, which lets Unregister swap with the last entry instead of
    // searching. It has to be updated whenever an entry moves.
    size_t index = 0;

    // The Bullet object points at this shape, a mesh shape points at meshArray, and meshArray
    // points into the two vectors. RemoveObject therefore lets go of object, shape and meshArray
    // in that order, and the vectors may change only once those are gone.
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // a btRigidBody when the object carries a body
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    std::vector<btVector3> meshVertices;
    std::vector<int> meshIndices;

    // Transform version last taken over. Code here that moves the transform itself stores the new
    // version too, otherwise SyncPose would read the physics' own write as a move by a script.
    uint64_t syncedVersion = 0;
    int layer = 0;
    bool trigger = false;
    bool dynamic = false;    // simulated by the solver
    bool kinematic = false;  // a body moved by its transform (or the capsule)
    // Gravity setting and mass as last handed to the library. The step compares them with the
    // Rigidbody's fields to notice a change.
    bool appliedGravity = true;
    float appliedMass = 1;
    // The fields and scale the current shape was built from, or failed to build from. A difference
    // from a new ReadParams asks for a rebuild.
    Params params{};
    // Set once the bad shape has been logged, and cleared by CreateObject when the fields differ
    // from those that were reported.
    bool invalidReported = false;
    uint64_t changedStep = 0;  // last step its pose or shape changed
    bool hot = false;          // in the list queries re-sync

    // The shape in world space, for the analytic query tests.
    Collider::Shape kind = Collider::Shape::Box;
    // World position of the shape's centre, not of the object's origin; the two differ by the
    // rotated localCenter.
    Vector3 pos{};
    Quaternion rot{}, invRot{};
    // A capsule uses this as well, for half of its straight part along its axis: radius 0.5 and
    // height 2 along y give (0, 0.5, 0).
    Vector3 half{};    // box half extents
    float radius = 0;  // sphere, capsule
    Vector3 a{}, b{};  // capsule segment
    Vector3 localCenter{};  // scaled centre offset from the object origin (object axes)
    // Position at the previous step; the difference to the present one gives a kinematic body its
    // speed.
    Vector3 lastKinematicPos{};
    // Velocities with which the body enters the step. Contacts are examined after the solver has
    // changed the real ones, so the relative velocity of a collision has to come from here.
    Vector3 preVelocity{}, preAngular{};
};

// Two colliders in touch. The stamp is the last step that found them touching; a pair whose stamp
// is behind stepCount after the search has separated.
struct PairState {
    Ref<Collider> a, b;
    uint64_t stamp = 0;
};

// Declaration order matters: the dispatcher takes the config, and the world takes all four parts
// before it, so they must be built first and destroyed after it.
struct Impl {
    uint64_t queriesSyncedAt = 0;  // Transform::ChangeCount() when the queries last synced the hot list
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<ColliderBody*> bodies;
    std::unordered_map<uint64_t, PairState> triggerPairs, contactPairs;
    // Registered since the last step: fields set right after adding the component still count.
    std::vector<Ref<Collider>> fresh;
    // Bodies, capsules and whatever moved lately: queries re-sync these. Scenery that has kept
    // still for a while is re-synced at the steps only, as the engine does for script moves.
    std::vector<ColliderBody*> hot;
    int added = 0;  // library objects created since the trees were last rebuilt
    int settled = 0;  // scenery put to sleep since the fixed tree was last rebuilt
    uint64_t settleStep = 0;  // when the settled scenery has moved into the fixed tree
    uint64_t stepCount = 0;
};

// Same key whichever collider comes first: indices 7 and 3 give 3 in the upper half and 7 in the
// lower, as do 3 and 7. Without the swap a pair reported the other way round would count as a
// second one.
uint64_t PairKey(const Collider* x, const Collider* y) {
    uint64_t i = x->objectId().index, j = y->objectId().index;
    if (i > j) std::swap(i, j);
    return (i << 32) | j;
}

// ---- shapes

Params ReadParams(const ColliderBody& b) {
    // Flattens what the shape depends on into twelve floats, so that a change is found by
    // comparing arrays: 0 to 2 the centre, 3 to 5 the size numbers of the kind, 9 to 11 the
    // absolute scale. 6 to 8 stay zero.
    Params p{};
    Vector3 s = Abs(b.transform->lossyScale());
    p[9] = s.x, p[10] = s.y, p[11] = s.z;
    auto put = [&](Vector3 c, float x, float y, float z) {
        p[0] = c.x, p[1] = c.y, p[2] = c.z, p[3] = x, p[4] = y, p[5] = z;
    };
    const Collider& c = *b.owner;
    // Tested before the switch because a controller also reports Shape::Capsule, and the cast to
    // CapsuleCollider in that case would be to the wrong class.
    if (b.controller) {
        const auto& cc = *b.controller;
        put(cc.center, cc.radius, cc.height, 0);
        return p;
    }
    switch (c.shape()) {
        case Collider::Shape::Box: {
            const auto& x = static_cast<const BoxCollider&>(c);
            put(x.center, x.size.x, x.size.y, x.size.z);
            break;
        }
        case Collider::Shape::Sphere: {
            const auto& x = static_cast<const SphereCollider&>(c);
            put(x.center, x.radius, 0, 0);
            break;
        }
        case Collider::Shape::Capsule: {
            const auto& x = static_cast<const CapsuleCollider&>(c);
            put(x.center, x.radius, x.height, static_cast<float>(x.direction));
            break;
        }
        case Collider::Shape::Mesh: {
            const auto& x = static_cast<const MeshCollider&>(c);
            // A mesh is represented by its vertex and index counts, not by their contents.
            put({}, static_cast<float>(x.vertices.size()), static_cast<float>(x.indices.size()), 0);
            break;
        }
    }
    return p;
}

// One message per set of fields. MoveController tries to build again on each call while there is
// no object, so without the flag a moving character with a bad shape would fill the log.
void Warn(ColliderBody& b, const std::string& what) {
    if (b.invalidReported) return;
    b.invalidReported = true;
    b.owner->engine().log().Warning(b.owner->GetClass().name + " on \"" + b.sceneObject->Path() + "\" " + what +
                                    "; it is left out of the physics world");
}

// Builds the library shape from the component's fields; none (with a warning) for a bad shape.
std::unique_ptr<btCollisionShape> BuildShape(ColliderBody& b) {
    // Besides returning the Bullet shape this fills kind, localCenter and, where the kind has
    // them, radius and half, which ReadPose and the analytic tests read. Both descriptions come
    // from the same numbers here, so a change to one has to be made to the other.
    Vector3 s = Abs(b.transform->lossyScale());
    const Collider& c = *b.owner;
    b.kind = c.shape();
    if (b.controller) {
        const auto& cc = *b.controller;
        float r = cc.radius * std::max(s.x, s.z), h = cc.height * s.y;
        // Written as !(r > 0) so that NaN is refused along with zero and negative values.
        if (!(r > 0) || !(h > 0)) return Warn(b, "has a zero or negative radius or height"), nullptr;
        b.radius = r;
        b.localCenter = Vector3::Scale(cc.center, b.transform->lossyScale());
        // Bullet wants the distance between the cap centres, not the full height: height 2 with
        // radius 0.5 gives 1. A height below twice the radius gives 0, which leaves a sphere.
        float cyl = std::max(0.0f, h - 2 * r);
        b.half = {0, cyl * 0.5f, 0};
        return std::make_unique<btCapsuleShape>(r, cyl);
    }
    switch (c.shape()) {
        case Collider::Shape::Box: {
            const auto& x = static_cast<const BoxCollider&>(c);
            if (!(x.size.x > 0 && x.size.y > 0 && x.size.z > 0))
                return Warn(b, "has a zero or negative size " + ToString(x.size)), nullptr;
            b.half = Vector3::Scale(x.size, s) * 0.5f;
            b.localCenter = Vector3::Scale(x.center, b.transform->lossyScale());
            auto box = std::make_unique<btBoxShape>(B(b.half));
            float smallest = std::min({b.half.x, b.half.y, b.half.z});
            // Bullet counts the margin as part of the box's half extents, so it has to stay below
            // the smallest of them. A plate with a half thickness of 0.02 gets 0.01 instead of
            // 0.04.
            box->setMargin(std::min(0.04f, smallest * 0.5f));
            return box;
        }
        case Collider::Shape::Sphere: {
            const auto& x = static_cast<const SphereCollider&>(c);
            if (!(x.radius > 0)) return Warn(b, "has a zero or negative radius"), nullptr;
            // A sphere shape cannot be stretched, so the largest axis decides: radius 0.5 under
            // scale (1, 2, 1) becomes 1.
            b.radius = x.radius * std::max({s.x, s.y, s.z});
            b.localCenter = Vector3::Scale(x.center, b.transform->lossyScale());
            return std::make_unique<btSphereShape>(b.radius);
        }
        case Collider::Shape::Capsule: {
            const auto& x = static_cast<const CapsuleCollider&>(c);
            if (!(x.radius > 0) || !(x.height > 0)) return Warn(b, "has a zero or negative radius or height"), nullptr;
            int axis = std::clamp(x.direction, 0, 2);
            // The radius follows the larger scale of the two axes across the capsule, and its
            // length follows the scale of its own axis. For direction 0 that is max(y, z) for the
            // radius and x for the length.
            float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
            b.radius = x.radius * across;
            float cyl = std::max(0.0f, x.height * s[axis] - 2 * b.radius);
            b.half = {};
            b.half[axis] = cyl * 0.5f;
            b.localCenter = Vector3::Scale(x.center, b.transform->lossyScale());
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(b.radius, cyl);
            if (axis == 2) return std::make_unique<btCapsuleShapeZ>(b.radius, cyl);
            return std::make_unique<btCapsuleShape>(b.radius, cyl);
        }
        case Collider::Shape::Mesh: {
            const auto& x = static_cast<const MeshCollider&>(c);
            if (x.indices.size() < 3) return Warn(b, "has no triangles"), nullptr;
            if (x.indices.size() % 3 != 0) return Warn(b, "has an index count that is not a multiple of 3"), nullptr;
            // Bullet reads the vertex array through these indices without checking them, so an
            // index out of range must be stopped here. It also ensures that meshVertices[0] exists
            // further down.
            for (int i : x.indices)
                if (i < 0 || static_cast<size_t>(i) >= x.vertices.size())
                    return Warn(b, "has a triangle index " + std::to_string(i) + " outside its " +
                                       std::to_string(x.vertices.size()) + " vertices"),
                           nullptr;
            Vector3 ls = b.transform->lossyScale();
            // Refilling is possible because CreateObject has already dropped the old shape that
            // pointed into these vectors.
            b.meshVertices.clear();
            // The signed scale goes into the vertices, so that the object's transform is left with
            // rotation and position alone.
            for (Vector3 v : x.vertices) b.meshVertices.push_back(B(Vector3::Scale(v, ls)));
            b.meshIndices = x.indices;
            b.localCenter = {};
            // The array keeps pointers into meshIndices and meshVertices and copies nothing. The
            // vertex stride is the size of btVector3, which steps over its unused fourth
            // component.
            b.meshArray = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(b.meshIndices.size() / 3), b.meshIndices.data(), 3 * static_cast<int>(sizeof(int)),
                static_cast<int>(b.meshVertices.size()), const_cast<btScalar*>(&b.meshVertices[0].x()),
                static_cast<int>(sizeof(btVector3)));
            return std::make_unique<btBvhTriangleMeshShape>(b.meshArray.get(), true);
        }
    }
    return nullptr;
}

// World pose of the shape from the transform (the capsule keeps its own position instead).
void ReadPose(ColliderBody& b) {
    // A character capsule stays upright whatever the object's rotation is, but its centre offset
    // still turns with the object.
    const Transform& t = *b.transform;
    b.rot = b.controller ? Quaternion::Identity() : t.rotation();
    b.invRot = b.rot.Inverse();
    b.pos = t.position() + t.rotation() * b.localCenter;
}

// Recomputes the ends of a capsule's segment. It has to run after a change of pos, rot or half, or
// rays and sphere checks would test the old place; the other kinds are tested from pos and invRot
// directly.
void UpdateAnalytic(ColliderBody& b) {
    if (b.kind == Collider::Shape::Capsule) {
        Vector3 axis = b.rot * b.half;
        b.a = b.pos - axis;
        b.b = b.pos + axis;
    }
}

// Moves the Bullet object to b.pos and b.rot. The world is told not to refresh the boxes of all
// objects, so the box is updated here; otherwise the tree walks of the queries would look for the
// body where it was before.
void ApplyPose(Impl& im, ColliderBody& b) {
    UpdateAnalytic(b);
    btTransform tr(BQ(b.rot), B(b.pos));
    b.object->setWorldTransform(tr);
    b.object->setInterpolationWorldTransform(tr);
    im.world.updateSingleAabb(b.object.get());
}

// Takes the object out of the world and frees it, keeping the record. A dynamic body's velocities
// are saved to its Rigidbody first, and CreateObject reads them back, so a body rebuilt in flight
// flies on.
void RemoveObject(Impl& im, ColliderBody& b) {
    if (!b.object) return;
    if (auto* rigid = btRigidBody::upcast(b.object.get())) {
        if (b.rb && b.dynamic) {
            b.rb->velocity_ = V(rigid->getLinearVelocity());
            b.rb->angularVelocity_ = V(rigid->getAngularVelocity());
        }
        im.world.removeRigidBody(rigid);
    } else {
        im.world.removeCollisionObject(b.object.get());
    }
    b.object.reset();
    b.shape.reset();
    b.meshArray.reset();
}

// The flag is needed besides the zero gravity: SyncMovedColliders sets the world's gravity at each
// step, and Bullet passes that on to active bodies that lack the flag.
void ApplyGravity(Impl& im, ColliderBody& b, btRigidBody& rigid) {
    b.appliedGravity = b.rb->useGravity;
    if (b.appliedGravity) {
        rigid.setFlags(rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rigid.setGravity(im.world.getGravity());
    } else {
        rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rigid.setGravity(btVector3(0, 0, 0));
    }
}

// (Re)creates the library object from the component's current state.
void CreateObject(Impl& im, ColliderBody& b) {
    RemoveObject(im, b);
    Params now = ReadParams(b);
    // New field values deserve a new warning. The values are stored even when no shape comes of
    // them, so RebuildIfChanged leaves the collider alone until a field changes again.
    if (now != b.params) b.invalidReported = false;
    b.params = now;
    b.shape = BuildShape(b);
    if (!b.shape) return;
    b.trigger = b.owner->isTrigger;
    b.layer = b.sceneObject->layer();
    // A character capsule ignores a Rigidbody on its object; it is moved by MoveController and not
    // by the solver.
    b.rb = b.controller ? nullptr : b.sceneObject->GetComponent<Rigidbody>();
    if (b.rb && b.kind == Collider::Shape::Mesh && !b.rb->isKinematic) {
        b.owner->engine().log().Warning("MeshCollider on \"" + b.sceneObject->Path() +
                                        "\" cannot be a dynamic body; it moves as a kinematic one");
    }
    // Triangle meshes of this Bullet kind are not meant for the solver to move, so a mesh with a
    // body counts as kinematic whatever isKinematic says. RebuildIfChanged makes the same
    // exception.
    b.kinematic = b.controller != nullptr || (b.rb && (b.rb->isKinematic || b.kind == Collider::Shape::Mesh));
    b.dynamic = b.rb && !b.kinematic;
    ReadPose(b);
    b.lastKinematicPos = b.pos;
    int flags = 0;
    // Bullet still finds a trigger's overlaps with this flag but does not push anything apart
    // because of them.
    if (b.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (b.rb) {
        float mass = b.rb->mass;
        if (!(mass > 0)) {
            b.owner->engine().log().Warning("Rigidbody on \"" + b.sceneObject->Path() + "\" has mass " +
                                            std::to_string(mass) + "; using 1");
            mass = 1;
        }
        // Stores the field as it stands, not the corrected value. With mass 0 and a stored 1,
        // RebuildIfChanged would see a difference and rebuild the body at each step.
        b.appliedMass = b.rb->mass;
        btVector3 inertia(0, 0, 0);
        if (b.dynamic) b.shape->calculateLocalInertia(mass, inertia);
        // Mass 0 is how Bullet is told that the solver must not move the body; the kinematic flag
        // is added below.
        btRigidBody::btRigidBodyConstructionInfo info(b.dynamic ? mass : 0, nullptr, b.shape.get(), inertia);
        info.m_startWorldTransform = btTransform(BQ(b.rot), B(b.pos));
        // the library damps by (1 - d)^dt; drag is a rate, so d = 1 - e^-drag
        info.m_linearDamping = 1.0f - std::exp(-std::max(0.0f, b.rb->drag));
        // Drag 0.5 gives a damping of 0.393, so after one second the speed is 0.607 of what it
        // was, which is e^-0.5, whatever the step length. Negative drag counts as 0.
        info.m_angularDamping = 1.0f - std::exp(-std::max(0.0f, b.rb->angularDrag));
        auto rigid = std::make_unique<btRigidBody>(info);
        if (b.kinematic) {
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            // Bullet would otherwise put a kinematic body that has rested for a while to sleep,
            // and its later moves would not wake what it touches.
            rigid->setActivationState(DISABLE_DEACTIVATION);
        }
        rigid->setCollisionFlags(rigid->getCollisionFlags() | flags);
        rigid->setUserPointer(&b);
        // Adding a body gives it the world's gravity, so ApplyGravity has to follow for a body
        // that does not want any.
        im.world.addRigidBody(rigid.get(), kBodyGroup, kStaticGroup | kBodyGroup);
        if (b.dynamic) {
            ApplyGravity(im, b, *rigid);
            // The velocities last set by a script or saved by RemoveObject; a body that is new to
            // the world starts with these.
            rigid->setLinearVelocity(B(b.rb->velocity_));
            rigid->setAngularVelocity(B(b.rb->angularVelocity_));
        } else {
            b.appliedGravity = b.rb->useGravity;
        }
        b.object = std::move(rigid);
    } else {
        // No Rigidbody: either a character capsule, which goes to the body group and meets scenery
        // and bodies, or plain scenery, which meets bodies alone.
        auto obj = std::make_unique<btCollisionObject>();
        obj->setCollisionShape(b.shape.get());
        obj->setWorldTransform(btTransform(BQ(b.rot), B(b.pos)));
        obj->setUserPointer(&b);
        if (b.controller) {
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            obj->setActivationState(DISABLE_DEACTIVATION);
        } else {
            flags |= btCollisionObject::CF_STATIC_OBJECT;
        }
        obj->setCollisionFlags(flags);
        if (b.controller) im.world.addCollisionObject(obj.get(), kBodyGroup, kStaticGroup | kBodyGroup);
        else im.world.addCollisionObject(obj.get(), kStaticGroup, kBodyGroup);
        b.object = std::move(obj);
    }
    UpdateAnalytic(b);
    im.world.updateSingleAabb(b.object.get());
    // ReadPose has just used this version, so the next SyncPose has nothing to do.
    b.syncedVersion = b.transform->version();
    b.changedStep = im.stepCount;
    // Queries must follow a new object closely at first; RefreshHotList decides later whether it
    // stays in the list.
    if (!b.hot) b.hot = true, im.hot.push_back(&b);
    ++im.added;
}

// Cheap per-query sync: poses and layers of things scripts have moved.
inline void SyncPose(Impl& im, ColliderBody& b) {
    // Does nothing beyond reading the layer while the transform's version is unchanged. A
    // character capsule merely notes the version and keeps the position it has, since
    // MoveController moves capsule and transform together.
    if (!b.object) return;
    if (b.transform->version() != b.syncedVersion) {
        b.syncedVersion = b.transform->version();
        if (!b.controller) {
            Vector3 s = Abs(b.transform->lossyScale());
            // The scale is built into the shape, so a new one needs a rebuild; a new position or
            // rotation just moves the existing object.
            if (b.params[9] != s.x || b.params[10] != s.y || b.params[11] != s.z) {
                CreateObject(im, b);
                return;
            }
            ReadPose(b);
            ApplyPose(im, b);
            // A body asleep at its old place would otherwise hang in the air at the new one.
            if (b.dynamic) b.object->activate(true);
            b.changedStep = im.stepCount;
            if (!b.hot) b.hot = true, im.hot.push_back(&b);
        }
    }
    b.layer = b.sceneObject->layer();
}

// ---- analytic ray tests; t is the distance along a unit direction, origin inside never hits

inline bool RayBox(const ColliderBody& b, Vector3 o, Vector3 d, float tmax, float& t, Vector3& n) {
    // Works in the box's own axes, where each pair of faces is a slab, and keeps the range in
    // which the ray is inside the slabs tested so far. For half extents 1 and a ray from x = -5
    // along +x, the x slab gives 4 to 6, so t is 4 and the normal is -x.
    Vector3 lo = b.invRot * (o - b.pos), ld = b.invRot * d;
    float t0 = 0, t1 = tmax;
    int axis = -1;
    float sign = 0;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        float h = b.half[i];
        if (lo[i] < -h || lo[i] > h) inside = false;
        // The ray runs parallel to this pair of faces: it misses when it starts outside them, and
        // otherwise they do not limit it. This also avoids dividing by nearly zero.
        if (std::fabs(ld[i]) < 1e-12f) {
            if (lo[i] < -h || lo[i] > h) return false;
            continue;
        }
        float inv = 1.0f / ld[i];
        float ta = (-h - lo[i]) * inv, tb = (h - lo[i]) * inv;
        float s = -1;
        // A swap means that the ray comes from the positive side, so the entry face is the
        // positive one and its normal points that way.
        if (ta > tb) std::swap(ta, tb), s = 1;
        if (ta > t0) t0 = ta, axis = i, sign = s;
        if (tb < t1) t1 = tb;
        if (t0 > t1) return false;
    }
    if (inside || axis < 0) return false;
    t = t0;
    Vector3 ln{};
    ln[axis] = sign;
    n = b.rot * ln;
    return true;
}

// Solves |m + d * t| = r for the nearer root, which relies on d having length 1. Centre at the
// origin, radius 1, start x = -5, direction +x: bb = -5, cc = 24, disc = 1, so t = 4. A positive
// bb means the ray points away from the centre.
inline bool RaySphere(Vector3 c, float r, Vector3 o, Vector3 d, float tmax, float& t, Vector3& n) {
    Vector3 m = o - c;
    float cc = Vector3::Dot(m, m) - r * r;
    if (cc <= 0) return false;  // starts inside
    float bb = Vector3::Dot(m, d);
    if (bb > 0) return false;
    float disc = bb * bb - cc;
    if (disc < 0) return false;
    float tt = -bb - std::sqrt(disc);
    if (tt > tmax) return false;
    t = std::max(0.0f, tt);
    n = (o + d * t - c) / r;
    return true;
}

// Projects p onto the segment and clamps to its ends. A capsule without a straight part has a ==
// b; then s is 0 and the distance is the one to that point.
inline float SegmentDistanceSq(Vector3 p, Vector3 a, Vector3 b, Vector3* closest = nullptr) {
    Vector3 ab = b - a;
    float len2 = Vector3::Dot(ab, ab);
    float s = len2 > 0 ? std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    Vector3 q = a + ab * s;
    if (closest) *closest = q;
    return (p - q).SqrMagnitude();
}

// Tests the straight side first and then the two end spheres, keeping the smallest distance. The
// first check refuses a start inside the capsule, which also puts the start outside both end
// spheres.
inline bool RayCapsule(const ColliderBody& b, Vector3 o, Vector3 d, float tmax, float& t, Vector3& n) {
    float r = b.radius;
    if (SegmentDistanceSq(o, b.a, b.b) <= r * r) return false;
    float best = tmax;
    bool hit = false;
    Vector3 ab = b.b - b.a;
    float len2 = Vector3::Dot(ab, ab);
    if (len2 > 1e-12f) {
        // infinite cylinder, then keep the part between the end caps
        Vector3 axis = ab / std::sqrt(len2);
        Vector3 m = o - b.a;
        // With the part along the axis removed from ray and start, the cylinder becomes a circle,
        // and the quadratic gives the entry into it. For a ray along the axis A is about 0 and the
        // caps alone can be hit.
        Vector3 dp = d - axis * Vector3::Dot(d, axis);
        Vector3 mp = m - axis * Vector3::Dot(m, axis);
        float A = Vector3::Dot(dp, dp), Bq = 2 * Vector3::Dot(dp, mp), C = Vector3::Dot(mp, mp) - r * r;
        if (A > 1e-12f) {
            float disc = Bq * Bq - 4 * A * C;
            if (disc >= 0) {
                float tt = (-Bq - std::sqrt(disc)) / (2 * A);
                if (tt >= 0 && tt <= best) {
                    Vector3 p = o + d * tt;
                    float s = Vector3::Dot(p - b.a, axis);
                    // Keeps the hit where it lies between the two cap centres; beyond them the
                    // cylinder is not part of the capsule.
                    if (s >= 0 && s * s <= len2) {
                        best = tt, hit = true;
                        n = (p - (b.a + axis * s)) / r;
                    }
                }
            }
        }
    }
    float ts;
    Vector3 ns;
    // The best distance so far is passed as the limit, so a cap counts only when it is no further
    // away than the side.
    if (RaySphere(b.a, r, o, d, best, ts, ns) && ts <= best) best = ts, n = ns, hit = true;
    if (RaySphere(b.b, r, o, d, best, ts, ns) && ts <= best) best = ts, n = ns, hit = true;
    if (hit) t = best;
    return hit;
}

// Leaves the triangles to Bullet, for this one object. Back faces are ignored, so a ray that comes
// from behind a surface passes through it. The hit fraction refers to the ray of length tmax,
// hence the product.
bool RayMesh(const ColliderBody& b, Vector3 o, Vector3 d, float tmax, float& t, Vector3& n) {
    btVector3 from = B(o), to = B(o + d * tmax);
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    cb.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    btTransform ft, tt;
    ft.setIdentity(), tt.setIdentity();
    ft.setOrigin(from), tt.setOrigin(to);
    btCollisionWorld::rayTestSingle(ft, tt, b.object.get(), b.shape.get(), b.object->getWorldTransform(), cb);
    if (!cb.hasHit()) return false;
    t = cb.m_closestHitFraction * tmax;
    n = V(cb.m_hitNormalWorld);
    return true;
}

// ---- analytic sphere tests

struct ClosestTriangle : btTriangleCallback {
    // Sphere centre in the mesh's own space, with r2 the squared radius. Both must be set before
    // the triangles are walked.
    btVector3 c;
    float r2;
    bool hit = false;
    void processTriangle(btVector3* tri, int, int) override {
        // Bullet goes on handing over the remaining triangles after a hit, so they are turned away
        // here.
        if (hit) return;
        // closest point on triangle (Ericson)
        btVector3 a = tri[0], b = tri[1], cc = tri[2], p = c;
        btVector3 ab = b - a, ac = cc - a, ap = p - a;
        float d1 = ab.dot(ap), d2 = ac.dot(ap);
        btVector3 q;
        // Checks corners, then edges, then the inside, leaving at the first region that fits. For
        // a = (0,0,0), b = (2,0,0), cc = (0,0,2) and p = (1,1,-1): d1 = 2, d3 = -2, vc = -8, so
        // the edge from a to b wins with q = a + ab * 2/4 = (1,0,0), at a squared distance of 2.
        if (d1 <= 0 && d2 <= 0) q = a;
        else {
            btVector3 bp = p - b;
            float d3 = ab.dot(bp), d4 = ac.dot(bp);
            if (d3 >= 0 && d4 <= d3) q = b;
            else {
                float vc = d1 * d4 - d3 * d2;
                if (vc <= 0 && d1 >= 0 && d3 <= 0) q = a + ab * (d1 / (d1 - d3));
                else {
                    btVector3 cp = p - cc;
                    float d5 = ab.dot(cp), d6 = ac.dot(cp);
                    if (d6 >= 0 && d5 <= d6) q = cc;
                    else {
                        float vb = d5 * d2 - d1 * d6;
                        if (vb <= 0 && d2 >= 0 && d6 <= 0) q = a + ac * (d2 / (d2 - d6));
                        else {
                            float va = d3 * d6 - d5 * d4;
                            if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
                                q = b + (cc - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
                            else {
                                // The nearest point is inside the triangle: vb and vc over the sum
                                // are the weights of the corners b and cc.
                                float denom = 1.0f / (va + vb + vc);
                                q = a + ab * (vb * denom) + ac * (vc * denom);
                            }
                        }
                    }
                }
            }
        }
        if ((q - p).length2() <= r2) hit = true;
    }
};

// Exact test for a body whose broadphase box met the sphere's box. Touching counts as overlap. A
// mesh is a surface here: a sphere inside a closed one that reaches no triangle does not overlap
// it.
inline bool SphereOverlaps(const ColliderBody& b, Vector3 c, float r) {
    switch (b.kind) {
        case Collider::Shape::Box: {
            // Clamping the centre, taken in the box's axes, gives the nearest point of the box. A
            // centre inside is its own nearest point, at distance 0.
            Vector3 l = b.invRot * (c - b.pos);
            Vector3 q{std::clamp(l.x, -b.half.x, b.half.x), std::clamp(l.y, -b.half.y, b.half.y),
                      std::clamp(l.z, -b.half.z, b.half.z)};
            return (l - q).SqrMagnitude() <= r * r;
        }
        case Collider::Shape::Sphere: {
            float rr = r + b.radius;
            return (c - b.pos).SqrMagnitude() <= rr * rr;
        }
        case Collider::Shape::Capsule: {
            float rr = r + b.radius;
            return SegmentDistanceSq(c, b.a, b.b) <= rr * rr;
        }
        case Collider::Shape::Mesh: {
            auto* mesh = static_cast<btBvhTriangleMeshShape*>(b.shape.get());
            ClosestTriangle cb;
            // The scale is already in the vertices, so turning and shifting the centre into mesh
            // space leaves distances as they are and r needs no conversion.
            cb.c = B(b.invRot * (c - b.pos));
            cb.r2 = r * r;
            btVector3 e(r, r, r);
            mesh->processAllTriangles(&cb, cb.c - e, cb.c + e);
            return cb.hit;
        }
    }
    return false;
}

// ---- broadphase walks

inline bool RayAabb(const btDbvtVolume& v, Vector3 o, Vector3 inv, float tmax, float& tEnter) {
    // inv holds the inverse direction, with 1e30 for a component that is nearly 0. Such an axis
    // then gives a huge range when the start lies within the box and a miss when it does not: box
    // -1 to 1 and start 5 give -6e30 to -4e30, which ends before 0.
    float t0 = 0, t1 = tmax;
    const btVector3& mn = v.Mins();
    const btVector3& mx = v.Maxs();
    for (int i = 0; i < 3; ++i) {
        float ta = (mn[i] - o[i]) * inv[i], tb = (mx[i] - o[i]) * inv[i];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    tEnter = t0;
    return true;
}

// Depth first, nearer child first. tmax is a reference that the leaf function shortens at a hit,
// so boxes behind the nearest hit so far drop out; visiting near boxes first makes that happen
// early.
template <class Leaf>
void WalkRay(const btDbvtNode* root, Vector3 o, Vector3 inv, float& tmax, Leaf&& leaf) {
    if (!root) return;
    const btDbvtNode* stack[256];
    int top = 0;
    float t;
    if (!RayAabb(root->volume, o, inv, tmax, t)) return;
    stack[top++] = root;
    while (top > 0) {
        const btDbvtNode* node = stack[--top];
        if (node->isleaf()) {
            // the ray may have been shortened since this node was pushed
            if (RayAabb(node->volume, o, inv, tmax, t)) leaf(node);
            continue;
        }
        float ta = 0, tb = 0;
        bool ha = RayAabb(node->childs[0]->volume, o, inv, tmax, ta);
        bool hb = RayAabb(node->childs[1]->volume, o, inv, tmax, tb);
        if (top + 2 > 256) continue;  // deeper than any balanced tree of this world
        // nearer child on top of the stack
        if (ha && hb) {
            if (ta < tb) stack[top++] = node->childs[1], stack[top++] = node->childs[0];
            else stack[top++] = node->childs[0], stack[top++] = node->childs[1];
        } else if (ha) {
            stack[top++] = node->childs[0];
        } else if (hb) {
            stack[top++] = node->childs[1];
        }
    }
}

// Calls leaf for the boxes that meet the range and stops as soon as one call returns true, which
// becomes the result. CheckSphere uses that to end early; OverlapSphere returns false each time to
// see them all.
template <class Leaf>
bool WalkAabb(const btDbvtNode* root, const btVector3& mn, const btVector3& mx, Leaf&& leaf) {
    if (!root) return false;
    const btDbvtNode* local[256];
    int top = 0;
    local[top++] = root;
    while (top > 0) {
        const btDbvtNode* n = local[--top];
        const btVector3& a = n->volume.Mins();
        const btVector3& b = n->volume.Maxs();
        if (a.x() > mx.x() || b.x() < mn.x() || a.y() > mx.y() || b.y() < mn.y() || a.z() > mx.z() || b.z() < mn.z())
            continue;
        if (n->isleaf()) {
            if (leaf(n)) return true;
        } else if (top + 2 <= 256) {
            local[top++] = n->childs[0];
            local[top++] = n->childs[1];
        }
    }
    return false;
}

// From tree leaf to proxy to collision object to the pointer CreateObject stored there. Whatever
// is put into the Bullet world has to carry a ColliderBody in that pointer, as the queries use it
// unchecked.
inline ColliderBody* BodyOf(const btDbvtNode* leaf) {
    auto* proxy = static_cast<btBroadphaseProxy*>(leaf->data);
    return static_cast<ColliderBody*>(static_cast<btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
}

// ---- the capsule's sweeps

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    const btCollisionObject* self;
    btVector3 dir;
    btVector3 normal{0, 1, 0};
    // The direction must have length 1, because addSingleResult compares its product with the
    // normal against a fixed limit.
    SweepCallback(const btCollisionObject* s, btVector3 d) : self(s), dir(d) {
        m_collisionFilterGroup = kBodyGroup;
        m_collisionFilterMask = kStaticGroup | kBodyGroup;
    }
    bool needsCollision(btBroadphaseProxy* p) const override {
        if (!ConvexResultCallback::needsCollision(p)) return false;
        auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
        // The capsule must not hit itself, and trigger volumes do not stop it.
        return o != self && !(o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // A surface the capsule moves along or away from does not block it; without this a
        // character resting against a wall could stick to it. Returning the old fraction leaves
        // the rest of the search unchanged.
        if (n.dot(dir) > -0.01f) return m_closestHitFraction;  // grazing or moving away
        if (r.m_hitFraction < m_closestHitFraction) {
            m_closestHitFraction = r.m_hitFraction;
            normal = n;
        }
        return m_closestHitFraction;
    }
};

// Collects how far the capsule has to move to get out of what it overlaps, from the negative
// distances of its contacts. It passes over the same objects as the sweep does.
struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self;
    btVector3 push{0, 0, 0};
    explicit PenetrationCallback(const btCollisionObject* s) : self(s) {
        m_collisionFilterGroup = kBodyGroup;
        m_collisionFilterMask = kStaticGroup | kBodyGroup;
    }
    bool needsCollision(btBroadphaseProxy* p) const override {
        if (!ContactResultCallback::needsCollision(p)) return false;
        auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
        return o != self && !(o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        float d = cp.getDistance();
        if (d >= 0) return 0;
        btVector3 n = cp.m_normalWorldOnB;
        // Bullet's normal points from the second object to the first. When the capsule is the
        // second one it has to be turned round, or the push would go deeper.
        if (w0->getCollisionObject() != self) n = -n;
        // Two floor contacts 0.02 and 0.03 deep give a push of 0.03 up, not 0.05.
        btVector3 p = n * -d;
        // keep the largest push along each axis so overlapping contacts do not add up
        for (int i = 0; i < 3; ++i)
            if (std::fabs(p[i]) > std::fabs(push[i])) push[i] = p[i];
        return 0;
    }
};

}  // namespace physics_detail

using namespace physics_detail;

// ---------------------------------------------------------------------------------------------

Rigidbody* RaycastHit::rigidbody() const {
    Collider* c = collider();
    return c ? c->attachedRigidbody() : nullptr;
}

namespace detail {
namespace {
// Presents a ray hit as JSON, with the object as its path or null. Writing one from JSON is an
// error; remapping changes the collider reference, the one reference it holds.
class RaycastHitCodec final : public FieldCodec {
public:
    Json Read(const void* value) const override {
        const auto& h = *static_cast<const RaycastHit*>(value);
        SceneObject* o = h.object();
        const FieldCodec& vec = *CodecOf<Vector3>::Get();
        return Json{{"object", o ? Json(o->Path()) : Json(nullptr)},
                    {"point", vec.Read(&h.point)},
                    {"normal", vec.Read(&h.normal)},
                    {"distance", h.distance}};
    }
    void Write(void*, const Json&, const ObjectResolver*) const override { throw FieldError("a ray hit is only ever read"); }
    bool HasReferences() const override { return true; }
    void Remap(void* value, const Remapper& map) const override {
        CodecOf<Ref<Collider>>::Get()->Remap(&static_cast<RaycastHit*>(value)->collider_, map);
    }
};
}  // namespace

const FieldCodec* CodecOf<RaycastHit>::Get() {
    static const RaycastHitCodec codec;
    return &codec;
}
}  // namespace detail

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>()) {
    impl_->world.setGravity(B(gravity));
    // Static scenery is only re-boxed when it moves (see SyncPose).
    impl_->world.setForceUpdateAllAabbs(false);
}

// Clearing body_ matters for colliders that outlive the world: their OnDisable and destructor
// would otherwise call Unregister on a world that is gone.
PhysicsWorld::~PhysicsWorld() {
    for (ColliderBody* b : impl_->bodies) {
        RemoveObject(*impl_, *b);
        b->owner->body_ = nullptr;
        delete b;
    }
}

// The world is created at first use and then belongs to the engine as one of its systems.
PhysicsWorld& PhysicsWorld::Of(Engine& e) {
    if (auto* w = e.GetSystem<PhysicsWorld>()) return *w;
    return e.AddSystem(std::make_unique<PhysicsWorld>(e));
}

btDiscreteDynamicsWorld& PhysicsWorld::bulletWorld() { return impl_->world; }
size_t PhysicsWorld::colliderCount() const { return impl_->bodies.size(); }

// Makes the record and queues it; the Bullet object follows in JoinFresh. Registering a second
// time does nothing.
void PhysicsWorld::Register(Collider& c) {
    if (c.body_) return;
    auto* b = new ColliderBody;
    b->world = this;
    b->owner = &c;
    b->controller = dynamic_cast<CharacterController*>(&c);
    b->sceneObject = &c.object();
    b->transform = &c.transform();
    b->index = impl_->bodies.size();
    impl_->bodies.push_back(b);
    c.body_ = b;
    b->params = ReadParams(*b);
    impl_->fresh.emplace_back(&c);
}

// Bodies asleep on something that leaves the world would stay where they lay, held up by nothing:
// whatever touches it wakes and falls.
void WakeTouching(Impl& im, const btCollisionObject* gone) {
    // Must run while the object is still in the world, since its contact manifolds go with it and
    // they are how the touching bodies are found.
    if (!gone) return;
    const int manifolds = im.dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = im.dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* other = m->getBody0() == gone ? m->getBody1() : m->getBody1() == gone ? m->getBody0() : nullptr;
        if (other && !other->isStaticOrKinematicObject()) const_cast<btCollisionObject*>(other)->activate(true);
    }
}

// Undoes Register and tolerates a collider that is not registered. The order counts: pairs are
// dropped and neighbours woken while the object exists, then the object goes, then the list
// entries, and the record last.
void PhysicsWorld::Unregister(Collider& c) {
    ColliderBody* b = c.body_;
    if (!b) return;
    // Leaving the world ends its contacts without exit callbacks.
    for (auto* pairs : {&impl_->triggerPairs, &impl_->contactPairs})
        std::erase_if(*pairs, [&](const auto& kv) { return kv.second.a.Get() == &c || kv.second.b.Get() == &c; });
    WakeTouching(*impl_, b->object.get());
    RemoveObject(*impl_, *b);
    // SyncForQuery follows the pointers in this list, so the record must not stay in it.
    if (b->hot) std::erase(impl_->hot, b);
    auto& v = impl_->bodies;
    // Fills the hole with the last record and gives that one its new index. If b is the last
    // itself it is written over itself and then popped.
    v[b->index] = v.back();
    v[b->index]->index = b->index;
    v.pop_back();
    c.body_ = nullptr;
    delete b;
}

// Called when a Rigidbody wakes, is enabled or is destroyed: a collider built with a different
// body than the object has now is made anew. Colliders without an object are passed over, since
// CreateObject looks the body up when they join.
void PhysicsWorld::RebuildObject(SceneObject& o) {
    Rigidbody* rb = o.GetComponent<Rigidbody>();
    for (Collider* c : o.GetComponents<Collider>())
        if (c->body_ && c->body_->object && !c->body_->controller && c->body_->rb != rb) CreateObject(*impl_, *c->body_);
}

void PhysicsWorld::ComponentDestroyed(Component& c) {
    if (auto* col = dynamic_cast<Collider*>(&c)) Unregister(*col);
    else if (dynamic_cast<Rigidbody*>(&c)) RebuildObject(c.object());
}

// Colliders join the library world at the first query or step after they were enabled, so that
// fields set right after adding the component are the ones that count.
static void JoinFresh(Impl& im) {
    // The list is taken over and emptied before anything is built. Entries whose collider is gone,
    // was disabled meanwhile or was already built by a Move are skipped.
    if (im.fresh.empty()) return;
    auto fresh = std::move(im.fresh);
    im.fresh.clear();
    for (auto& ref : fresh)
        if (Collider* c = ref.Get(); c && c->body_ && !c->body_->object) CreateObject(im, *c->body_);
}

// Goes through all bodies, not just the hot ones, so that scenery moved after it had settled is
// found by queries without waiting for the next step.
void PhysicsWorld::SyncTransforms() {
    JoinFresh(*impl_);
    for (ColliderBody* b : impl_->bodies) SyncPose(*impl_, *b);
}

void PhysicsWorld::SyncForQuery() {
    Impl& im = *impl_;
    JoinFresh(im);
    // Nothing moved since the last query: every hot body is as it was picked up then.
    if (im.queriesSyncedAt == Transform::ChangeCount()) return;
    // Settled scenery is not in this list; a move of it reaches the queries at the next step or
    // through SyncTransforms.
    for (size_t i = 0; i < im.hot.size(); ++i) SyncPose(im, *im.hot[i]);
    im.queriesSyncedAt = Transform::ChangeCount();
}

// ---- queries

Bounds PhysicsWorld::QueryBounds(const Collider& c) {
    SyncForQuery();
    return c.bounds();
}

// Finds the nearest hit on the layers of the mask and leaves `hit` untouched when there is none.
// Trigger volumes are hit like other colliders, and a shape that contains the origin is not.
bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, uint32_t mask) {
    Vector3 d = direction.Normalized();
    // A direction without length has no ray, and !(maxDistance >= 0) turns away NaN as well as
    // negative distances.
    if (d == Vector3::Zero() || !(maxDistance >= 0)) return false;
    SyncForQuery();
    float tmax = std::min(maxDistance, kFarAway);
    Vector3 inv{std::fabs(d.x) > 1e-12f ? 1 / d.x : 1e30f, std::fabs(d.y) > 1e-12f ? 1 / d.y : 1e30f,
                std::fabs(d.z) > 1e-12f ? 1 / d.z : 1e30f};
    ColliderBody* best = nullptr;
    Vector3 bestN{};
    auto leaf = [&](const btDbvtNode* node) {
        ColliderBody* b = BodyOf(node);
        if (!(mask & (1u << b->layer))) return;
        float t;
        Vector3 n;
        bool h = false;
        switch (b->kind) {
            case Collider::Shape::Box: h = RayBox(*b, origin, d, tmax, t, n); break;
            case Collider::Shape::Sphere: h = RaySphere(b->pos, b->radius, origin, d, tmax, t, n); break;
            case Collider::Shape::Capsule: h = RayCapsule(*b, origin, d, tmax, t, n); break;
            case Collider::Shape::Mesh: h = RayMesh(*b, origin, d, tmax, t, n); break;
        }
        // Shortens the ray for what follows: WalkRay holds tmax by reference and the shape tests
        // take it as their limit, so a later hit has to be at least as near.
        if (h && t <= tmax) tmax = t, best = b, bestN = n;
    };
    // Bullet's broadphase keeps two trees, one for proxies that moved lately and one for those at
    // rest. A query has to walk both; the second walk starts with the ray the first one shortened.
    WalkRay(impl_->broadphase.m_sets[0].m_root, origin, inv, tmax, leaf);
    WalkRay(impl_->broadphase.m_sets[1].m_root, origin, inv, tmax, leaf);
    if (!best) return false;
    hit.collider_ = best->owner;
    hit.distance = tmax;
    hit.point = origin + d * tmax;
    hit.normal = bestN;
    return true;
}

bool PhysicsWorld::CheckSphere(Vector3 c, float r, uint32_t mask) {
    // Radius 0 is accepted and tests a point; negative values and NaN find nothing.
    if (!(r >= 0)) return false;
    SyncForQuery();
    btVector3 mn = B(c - Vector3(r, r, r)), mx = B(c + Vector3(r, r, r));
    auto leaf = [&](const btDbvtNode* node) {
        ColliderBody* b = BodyOf(node);
        return (mask & (1u << b->layer)) && SphereOverlaps(*b, c, r);
    };
    return WalkAabb(impl_->broadphase.m_sets[0].m_root, mn, mx, leaf) ||
           WalkAabb(impl_->broadphase.m_sets[1].m_root, mn, mx, leaf);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 c, float r, uint32_t mask) {
    std::vector<Collider*> out;
    if (!(r >= 0)) return out;
    SyncForQuery();
    btVector3 mn = B(c - Vector3(r, r, r)), mx = B(c + Vector3(r, r, r));
    auto leaf = [&](const btDbvtNode* node) {
        ColliderBody* b = BodyOf(node);
        if ((mask & (1u << b->layer)) && SphereOverlaps(*b, c, r)) out.push_back(b->owner);
        // False keeps the walk going, so that the remaining overlaps are collected too.
        return false;
    };
    WalkAabb(impl_->broadphase.m_sets[0].m_root, mn, mx, leaf);
    WalkAabb(impl_->broadphase.m_sets[1].m_root, mn, mx, leaf);
    return out;
}

// ---- the step

namespace {

// A contact to report once the search is over. Callbacks can disable or destroy colliders, which
// changes the manifolds and pair maps, so events are gathered first and hold references that are
// looked up again at delivery.
struct ContactEvent {
    enum Kind { Enter, Stay, Exit, CollisionEnter } kind;
    Ref<Collider> a, b;
    Vector3 point{}, normal{}, relVelocity{};
};

// Works on a copy of the component list, as a callback may add or remove components. The
// references show which ones still exist when their turn comes, and those marked for destruction
// are left out.
void Deliver(SceneObject* obj, const std::function<void(Component&)>& fn) {
    if (!obj || !obj->activeInHierarchy()) return;
    std::vector<Ref<Component>> comps;
    comps.reserve(obj->components().size());
    for (const auto& c : obj->components()) comps.emplace_back(c.get());
    for (auto& ref : comps)
        if (Component* c = ref.Get(); c && !c->destroyRequested()) fn(*c);
}

// Speed of the point of a rigid body at p: its own speed plus what the spin adds. Turning with (0,
// 2, 0), a point 1 unit along x from the centre moves with (0, 0, -2).
Vector3 PointVelocity(const ColliderBody& b, Vector3 p) {
    return b.preVelocity + Vector3::Cross(b.preAngular, p - b.pos);
}

// ---- stage 1: sync moved colliders

// A collider whose shape, body settings or mass changed (or that had no library object yet) is
// rebuilt; true when that happened, or when it still cannot be built, and nothing else is left to do.
bool RebuildIfChanged(Impl& im, ColliderBody& b) {
    Params p = ReadParams(b);
    // A mesh is kinematic whatever the setting says, so comparing the two for a mesh would ask for
    // a rebuild at each step.
    bool bodyChanged = b.rb && (b.rb->isKinematic != b.kinematic && b.kind != Collider::Shape::Mesh);
    if (b.object && p == b.params && !bodyChanged && !(b.rb && b.rb->mass != b.appliedMass)) return false;
    // Read before CreateObject overwrites it. A body that goes from kinematic to dynamic is woken,
    // so that it starts to fall.
    bool wasKinematic = b.kinematic;
    if (!b.object && p == b.params) return true;  // still invalid
    CreateObject(im, b);
    if (b.object && wasKinematic && b.dynamic) b.object->activate(true);
    return true;
}

// Changes the flag on the living object, with no rebuild. It needs b.object, which is there
// because RebuildIfChanged has just returned false.
void SyncTriggerFlag(ColliderBody& b) {
    if (b.owner->isTrigger == b.trigger) return;
    b.trigger = b.owner->isTrigger;
    int f = b.object->getCollisionFlags();
    b.object->setCollisionFlags(b.trigger ? f | btCollisionObject::CF_NO_CONTACT_RESPONSE
                                          : f & ~btCollisionObject::CF_NO_CONTACT_RESPONSE);
}

// Hands the forces, impulses and sleep requests of the last frame to the library and notes the
// velocity each body enters the step with (collision callbacks report the relative velocity).
void PrepareVelocities(Impl& im, ColliderBody& b, Vector3 gravity, float step) {
    auto* rigid = btRigidBody::upcast(b.object.get());
    if (b.dynamic && rigid) {
        Rigidbody& rb = *b.rb;
        if (rb.useGravity != b.appliedGravity) {
            ApplyGravity(im, b, *rigid);
            if (rb.useGravity) rigid->activate(true);
        }
        // AddForce has already divided impulses by the mass, so this is a change of velocity and
        // is added as it is.
        if (rb.pendingImpulse_ != Vector3::Zero()) {
            rigid->activate(true);
            rigid->setLinearVelocity(rigid->getLinearVelocity() + B(rb.pendingImpulse_));
        }
        if (rb.pendingForce_ != Vector3::Zero()) {
            rigid->activate(true);
            rigid->applyCentralForce(B(rb.pendingForce_));
        }
        // Comes after impulse and force, so a sleep request wins over a push made in the same
        // frame.
        if (rb.wantSleep_) {
            rigid->setLinearVelocity(btVector3(0, 0, 0));
            rigid->setAngularVelocity(btVector3(0, 0, 0));
            rigid->setActivationState(ISLAND_SLEEPING);
        }
        Vector3 g = b.appliedGravity && rigid->isActive() ? gravity : Vector3::Zero();
        Vector3 a = rigid->isActive() ? rb.pendingForce_ / rb.mass : Vector3::Zero();
        // Estimates the speed at impact by adding what gravity and forces do during this step:
        // from rest, with gravity -9.81 and a step of 0.02, it is -0.196. A sleeping body gets
        // neither.
        b.preVelocity = V(rigid->getLinearVelocity()) + (g + a) * step;
        b.preAngular = V(rigid->getAngularVelocity());
        // What was collected counts for this one step; leaving it would push the body again at the
        // next.
        rb.pendingForce_ = rb.pendingImpulse_ = {};
        rb.wantSleep_ = false;
    } else if (b.kinematic) {
        // a kinematic body pushes with the speed it was moved at
        Vector3 v = (b.pos - b.lastKinematicPos) / step;
        b.lastKinematicPos = b.pos;
        // The capsule's speed comes from its last Move, since it is moved between the steps and
        // not by its transform.
        if (b.controller) v = b.controller->velocity();
        b.preVelocity = v;
        b.preAngular = {};
        if (rigid) rigid->setLinearVelocity(B(v));
    } else {
        b.preVelocity = b.preAngular = {};
    }
}

// Bodies, capsules and whatever moved during the last steps are the ones queries re-sync.
void RefreshHotList(Impl& im) {
    // Builds the list anew from the bodies that have an object and either a Rigidbody, a capsule
    // or a recent change.
    im.hot.clear();
    im.queriesSyncedAt = 0;  // the new list's bodies are checked again at the next query
    for (ColliderBody* b : im.bodies) {
        const bool recent = im.stepCount - b->changedStep < kHotSteps;
        b->hot = b->object && (b->rb || b->controller || recent);
        if (b->hot) im.hot.push_back(b);
        // Scenery left alone sleeps: its box is not recomputed each step and a sleeping body resting
        // on it is not contact-tested again. Neither has moved, so the contacts found while the
        // scenery was awake still hold; fresh or moved scenery stays awake a while to find new ones.
        if (b->object && !b->rb && !b->controller) {
            const int state = recent ? ACTIVE_TAG : ISLAND_SLEEPING;
            if (state == ISLAND_SLEEPING && b->object->getActivationState() != ISLAND_SLEEPING) {
                ++im.settled;
                // Bullet takes a few passes to shift a resting proxy to its fixed tree, so the
                // rebuild in StepWorld waits three steps. Scenery that falls asleep later moves
                // the date on.
                im.settleStep = im.stepCount + 3;
            }
            b->object->forceActivationState(state);
        }
    }
}

// Picks up moved transforms, changed fields and body settings.
void SyncMovedColliders(Impl& im, Vector3 gravity, float step) {
    // Handed over at each step, so a changed gravity field counts from the next one.
    im.world.setGravity(B(gravity));
    // Has to come before the loop: RebuildIfChanged takes a collider without an object and with
    // unchanged fields for an invalid one, and a fresh collider looks just like that.
    JoinFresh(im);
    for (size_t i = 0; i < im.bodies.size(); ++i) {
        ColliderBody& b = *im.bodies[i];
        // A rebuilt body already has its current pose and settings. Forces waiting in its
        // Rigidbody stay there until the next step.
        if (RebuildIfChanged(im, b)) continue;
        SyncTriggerFlag(b);
        SyncPose(im, b);
        PrepareVelocities(im, b, gravity, step);
    }
    // Comes after the loop, which is what records the moves and rebuilds of this step.
    RefreshHotList(im);
}

// ---- stage 2: step the world

void StepWorld(Impl& im, float step) {
    // With 0 substeps Bullet simulates exactly the time given, once, without saving up or
    // interpolating.
    im.world.stepSimulation(step, 0, step);
    // Raised before the contacts are searched, so pairs are stamped with a number of at least 1.
    ++im.stepCount;
    if (im.added > 32) {
        // the broadphase trees grow greedily as a level is built; rebuild them once it has settled
        im.added = 0;
        im.broadphase.m_sets[0].optimizeTopDown();
        im.broadphase.m_sets[1].optimizeTopDown();
    }
    // Sleeping scenery drifts into the fixed tree one insertion at a time, which leaves it lopsided
    // for ray casts; rebuild it once a batch has arrived.
    if (im.settled > 32 && im.stepCount >= im.settleStep) {
        im.settled = 0;
        im.broadphase.m_sets[1].optimizeTopDown();
    }
}

// ---- stage 3: write back bodies (dynamic bodies move their objects)

void WriteBackBodies(Impl& im) {
    for (ColliderBody* bp : im.bodies) {
        ColliderBody& b = *bp;
        if (!b.dynamic || !b.object) continue;
        auto* rigid = btRigidBody::upcast(b.object.get());
        // A sleeping body has not moved; leaving its transform alone keeps its version from
        // changing.
        if (!rigid->isActive()) continue;
        const btTransform& t = rigid->getWorldTransform();
        b.pos = V(t.getOrigin());
        b.rot = VQ(t.getRotation());
        b.invRot = b.rot.Inverse();
        UpdateAnalytic(b);
        Transform& tr = b.owner->transform();
        // The reverse of ReadPose: Bullet moves the shape's centre and the object needs its
        // origin. With an offset of (0, 1, 0), no rotation and the centre at height 3, the object
        // goes to height 2.
        tr.SetPositionAndRotation(b.pos - b.rot * b.localCenter, b.rot);
        // Without this the next SyncPose would take the write for a script's move and wake the
        // body, which then could not fall asleep.
        b.syncedVersion = tr.version();
        b.rb->velocity_ = V(rigid->getLinearVelocity());
        b.rb->angularVelocity_ = V(rigid->getAngularVelocity());
    }
}

// ---- stage 4: find this step's contacts

// One touching pair of this step: trigger enter or stay, or a collision enter the first step two
// colliders touch. A pair found several times in one step counts once.
void NotePair(Impl& im, ColliderBody* A, ColliderBody* Bb, Vector3 p, Vector3 normalOnB, std::vector<ContactEvent>& events) {
    // Touching first at step 10, still at 11 and no longer at 12, a trigger pair gives Enter, Stay
    // and Exit. A solid pair gives CollisionEnter at step 10 and nothing after it.
    if (!A || !Bb || A == Bb) return;
    bool isTrigger = A->trigger || Bb->trigger;
    // Solid contacts are reported when at least one side is moved by the solver; a kinematic body
    // against scenery gives no event.
    if (!isTrigger && !A->dynamic && !Bb->dynamic) return;
    auto& pairs = isTrigger ? im.triggerPairs : im.contactPairs;
    uint64_t key = PairKey(A->owner, Bb->owner);
    auto it = pairs.find(key);
    bool fresh = it == pairs.end();
    // Stamp 0 belongs to no step that gets here, so a new pair passes the check below the first
    // time it is noted.
    if (fresh) it = pairs.emplace(key, PairState{A->owner, Bb->owner, 0}).first;
    if (it->second.stamp == im.stepCount) return;
    it->second.stamp = im.stepCount;
    if (isTrigger) {
        events.push_back({fresh ? ContactEvent::Enter : ContactEvent::Stay, A->owner, Bb->owner});
    } else if (fresh) {
        events.push_back({ContactEvent::CollisionEnter, A->owner, Bb->owner, p, normalOnB,
                          PointVelocity(*A, p) - PointVelocity(*Bb, p)});
    }
}

void NoteContact(Impl& im, btPersistentManifold& m, std::vector<ContactEvent>& events) {
    int n = m.getNumContacts();
    if (n == 0) return;
    // One contact stands for the whole pair: the one with the smallest distance, which is negative
    // where the shapes overlap.
    int deepest = 0;
    for (int k = 1; k < n; ++k)
        if (m.getContactPoint(k).getDistance() < m.getContactPoint(deepest).getDistance()) deepest = k;
    const btManifoldPoint& cp = m.getContactPoint(deepest);
    // A manifold can exist while two shapes are merely near each other, so a distance above this
    // small tolerance is no touch.
    if (cp.getDistance() > 1e-4f) return;
    NotePair(im, static_cast<ColliderBody*>(m.getBody0()->getUserPointer()),
             static_cast<ColliderBody*>(m.getBody1()->getUserPointer()), V(cp.getPositionWorldOnB()),
             V(cp.m_normalWorldOnB), events);
}

// Whatever touches a character capsule right now. The capsule pushes itself out of bodies in its
// own moves, between the world's steps, so the world's manifolds often never see a bullet that
// flew into the player; the capsule is therefore asked directly, after the step.
struct CapsuleTouches : btCollisionWorld::ContactResultCallback {
    struct Touch {
        ColliderBody* other;
        Vector3 point, normalOnOther;
    };
    const btCollisionObject* self;
    std::vector<Touch> touches;
    // The filter makes the query see scenery and bodies; what is of interest among them is sorted
    // out by NoteCapsuleContacts.
    explicit CapsuleTouches(const btCollisionObject* s) : self(s) {
        m_collisionFilterGroup = kBodyGroup;
        m_collisionFilterMask = kStaticGroup | kBodyGroup;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() > 1e-4f) return 0;
        bool selfFirst = w0->getCollisionObject() == self;
        const btCollisionObject* other = selfFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        auto* b = static_cast<ColliderBody*>(other->getUserPointer());
        if (!b) return 0;
        // One touch per collider, the first one reported, however many contact points there are.
        for (const Touch& t : touches)
            if (t.other == b) return 0;
        // the normal on the other object, pointing from it towards the capsule
        btVector3 n = selfFirst ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        touches.push_back({b, V(selfFirst ? cp.getPositionWorldOnB() : cp.getPositionWorldOnA()), V(n)});
        return 0;
    }
};

void NoteCapsuleContacts(Impl& im, std::vector<ContactEvent>& events) {
    for (ColliderBody* b : im.bodies) {
        if (!b->controller || !b->object) continue;
        CapsuleTouches touches(b->object.get());
        im.world.contactTest(b->object.get(), touches);
        for (const auto& t : touches.touches) {
            // only bodies and trigger volumes: scenery the capsule stands on reports nothing
            if (!t.other->dynamic && !t.other->trigger) continue;
            // The capsule goes in as the second collider, and NotePair wants the normal on the
            // second one, hence the sign. A pair the manifolds have already reported is dropped
            // there by its stamp.
            NotePair(im, t.other, b, t.point, -t.normalOnOther, events);
        }
    }
}

// Trigger pairs not touched this step exit; contact pairs not touched are forgotten.
void EndUntouchedPairs(Impl& im, std::vector<ContactEvent>& events) {
    // Has to run after all touches of the step are noted, because a pair not yet stamped would
    // look separated.
    for (auto it = im.triggerPairs.begin(); it != im.triggerPairs.end();) {
        if (it->second.stamp != im.stepCount) {
            events.push_back({ContactEvent::Exit, it->second.a, it->second.b});
            it = im.triggerPairs.erase(it);
        } else {
            ++it;
        }
    }
    // Once forgotten, the same two colliders give a new CollisionEnter when they touch again.
    std::erase_if(im.contactPairs, [&](const auto& kv) { return kv.second.stamp != im.stepCount; });
}

// The order of this list is the order of the callbacks: manifolds first, then capsules, and exits
// last.
std::vector<ContactEvent> FindContacts(Impl& im) {
    std::vector<ContactEvent> events;
    int manifolds = im.dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) NoteContact(im, *im.dispatcher.getManifoldByIndexInternal(i), events);
    NoteCapsuleContacts(im, events);
    EndUntouchedPairs(im, events);
    return events;
}

// ---- stage 5: dispatch trigger and collision callbacks

// To every component of both objects (disabled ones too), in the order the contacts were found.
void DispatchContact(const ContactEvent& e) {
    Collider* a = e.a.Get();
    Collider* b = e.b.Get();
    // When either collider is gone by now, neither side hears of the contact.
    if (!a || !b) return;
    SceneObject* oa = &a->object();
    SceneObject* ob = &b->object();
    switch (e.kind) {
        case ContactEvent::Enter:
            // The other collider is looked up again for each component, because a callback just
            // before may have destroyed it.
            Deliver(oa, [&](Component& c) { if (Collider* o = e.b.Get()) EngineCallbacks::TriggerEnter(c, *o); });
            Deliver(ob, [&](Component& c) { if (Collider* o = e.a.Get()) EngineCallbacks::TriggerEnter(c, *o); });
            break;
        case ContactEvent::Stay:
            Deliver(oa, [&](Component& c) { if (Collider* o = e.b.Get()) EngineCallbacks::TriggerStay(c, *o); });
            Deliver(ob, [&](Component& c) { if (Collider* o = e.a.Get()) EngineCallbacks::TriggerStay(c, *o); });
            break;
        case ContactEvent::Exit:
            Deliver(oa, [&](Component& c) { if (Collider* o = e.b.Get()) EngineCallbacks::TriggerExit(c, *o); });
            Deliver(ob, [&](Component& c) { if (Collider* o = e.a.Get()) EngineCallbacks::TriggerExit(c, *o); });
            break;
        case ContactEvent::CollisionEnter: {
            // Each side is told about the other. The normal lies on b and points towards a, so b's
            // side gets it reversed, and the relative velocity changes sign the same way.
            Collision ca{b, ob, b->attachedRigidbody(), e.relVelocity, e.point, e.normal};
            Collision cb{a, oa, a->attachedRigidbody(), -e.relVelocity, e.point, -e.normal};
            Deliver(oa, [&](Component& c) { EngineCallbacks::CollisionEnter(c, ca); });
            Deliver(ob, [&](Component& c) { EngineCallbacks::CollisionEnter(c, cb); });
            break;
        }
    }
}

}  // namespace

// One fixed step: the world catches up with what scripts changed, simulates once, moves the
// objects of dynamic bodies, then reports the step's trigger and collision contacts.
void PhysicsWorld::FixedStep(float step) {
    Impl& im = *impl_;
    SyncMovedColliders(im, gravity, step);
    StepWorld(im, step);
    WriteBackBodies(im);
    // Makes the next query, possibly from a callback below, check the hot bodies again.
    im.queriesSyncedAt = 0;
    for (const ContactEvent& e : FindContacts(im)) DispatchContact(e);
}

// ---- the character capsule

int PhysicsWorld::MoveController(CharacterController& cc, Vector3 d) {
    // Pushes the capsule out of overlaps, then moves it up, across and down by separate sweeps,
    // and finally shifts the object by the distance covered. The sweeps work on the local pos; the
    // Bullet object is moved where a contact test needs it and at the end. Returns CollisionFlags
    // bits, which the caller stores as lastFlags_.
    ColliderBody* b = cc.body_;
    if (!b) {
        engine_.log().Error("CharacterController.Move called on an inactive controller: \"" + cc.object().Path() + "\"");
        return CollidedNone;
    }
    Impl& im = *impl_;
    // A changed radius or height counts for this very move instead of waiting for the next step.
    if (!b->object || ReadParams(*b) != b->params) {
        bool had = b->object != nullptr;
        Vector3 keep = b->pos;
        CreateObject(im, *b);
        if (!b->object) return CollidedNone;
        if (had) {
            // a new height keeps the centre where it was
            b->pos = keep;
            ApplyPose(im, *b);
        }
    }
    if (d.Magnitude() < cc.minMoveDistance) return CollidedNone;
    // The sweeps must meet other colliders where scripts have put them since the last step.
    SyncForQuery();

    auto* shape = static_cast<btConvexShape*>(b->shape.get());
    btCollisionObject* self = b->object.get();
    Vector3 start = b->pos;
    Vector3 pos = b->pos;
    int flags = CollidedNone;
    const float gap = std::min(kContactGap, std::max(0.0f, cc.skinWidth));
    // A surface is walkable when its normal's y is at least this: for 45 degrees that is 0.707,
    // while flat ground has 1 and a wall 0.
    const float cosSlope = std::cos(cc.slopeLimit * kDeg2Rad);

    auto place = [&](Vector3 p) {
        b->pos = p;
        ApplyPose(im, *b);
    };
    // Moves as far as possible towards pos + delta; returns the blocking normal if it hit.
    auto sweep = [&](Vector3 delta, Vector3& normal) -> bool {
        float len = delta.Magnitude();
        if (len < 1e-6f) return false;
        btTransform from(btQuaternion::getIdentity(), B(pos)), to(btQuaternion::getIdentity(), B(pos + delta));
        SweepCallback cb(self, B(delta / len));
        im.world.convexSweepTest(shape, from, to, cb, 0);
        // Fraction 1 means nothing was in the way, and the whole distance is covered.
        if (cb.m_closestHitFraction >= 1.0f) {
            pos = pos + delta;
            return false;
        }
        // Stops short by the gap and does not go backwards: a way of 0.1 blocked at half gives
        // 0.05 - 0.005 = 0.045, and a hit nearer than the gap gives 0.
        float moved = std::max(0.0f, cb.m_closestHitFraction * len - gap);
        pos = pos + delta * (moved / len);
        normal = V(cb.normal).Normalized();
        return true;
    };

    // out of anything we were pushed into (standing up, something moved into us)
    for (int i = 0; i < 3; ++i) {
        // Up to three passes, because leaving one object can push the capsule into another. The
        // object is placed after each push so that the next test sees the new position.
        PenetrationCallback pc(self);
        im.world.contactTest(self, pc);
        if (pc.push.length2() < 1e-10f) break;
        pos = pos + V(pc.push) + V(pc.push).Normalized() * (gap * 0.5f);
        place(pos);
    }

    Vector3 horizontal{d.x, 0, d.z};
    float up = std::max(0.0f, d.y), down = std::max(0.0f, -d.y);
    // Climbing a step needs sideways movement and ground under the capsule in the last stored
    // move; otherwise a character in the air could pull itself up ledges.
    bool canStep = horizontal.SqrMagnitude() > 1e-12f && (cc.lastFlags_ & CollidedBelow) && cc.stepOffset > 0;
    Vector3 n;

    // up: the move's own rise, then the step offset
    if (up > 0 && sweep({0, up, 0}, n)) flags |= CollidedAbove, canStep = false;
    Vector3 beforeStep = pos;
    float stepped = 0;
    if (canStep) {
        // A low ceiling may cut this short; `stepped` holds the height really gained, which is
        // what has to be given back below.
        sweep({0, cc.stepOffset, 0}, n);
        stepped = pos.y - beforeStep.y;
    }
    // across, sliding along walls; walkable slopes are climbed
    Vector3 remaining = horizontal;
    for (int iter = 0; iter < 4 && remaining.SqrMagnitude() > 1e-12f; ++iter) {
        Vector3 from = pos;
        if (!sweep(remaining, n)) break;
        float done = (pos - from).Magnitude();
        float len = remaining.Magnitude();
        // What is left of the way after the part just covered. With four rounds at most, a corner
        // cannot keep the loop busy.
        remaining = remaining * std::max(0.0f, (len - done) / len);
        if (n.y >= cosSlope && n.y > 0) {
            // On a walkable slope the rest of the way is tilted into the surface, so the capsule
            // climbs it.
            remaining = Vector3::ProjectOnPlane(remaining, n);
        } else {
            flags |= CollidedSides;
            // Uses the flat direction of the wall, so a steep slope turns the capsule aside and
            // does not lift it. The rest (0.1, 0, 0.1) against the normal (-1, 0, 0) becomes (0,
            // 0, 0.1). A normal without a flat part gives no side to slide to, and the move ends.
            Vector3 nh = Vector3{n.x, 0, n.z}.Normalized();
            if (nh == Vector3::Zero()) break;
            remaining = remaining - nh * Vector3::Dot(remaining, nh);
            remaining.y = 0;
        }
    }
    // down: the step offset back, then the move's own fall; steep ground slides
    Vector3 fall{0, -(stepped + down), 0};
    for (int iter = 0; iter < 3 && fall.SqrMagnitude() > 1e-12f; ++iter) {
        Vector3 from = pos;
        if (!sweep(fall, n)) break;
        if (n.y > 0) flags |= CollidedBelow;
        // Walkable ground ends the fall, so a character does not creep downhill while standing. On
        // steeper ground the rest of the fall is turned along the slope, and it ends when hardly
        // any descent is left.
        if (n.y >= cosSlope) break;
        float done = (pos - from).Magnitude();
        float len = fall.Magnitude();
        fall = Vector3::ProjectOnPlane(fall * std::max(0.0f, (len - done) / len), n);
        if (fall.y > -1e-5f) break;
    }
    if (stepped > 0 && !(flags & CollidedBelow)) {
        // stepping up found no ground to stand on: the step did not happen
        pos.y = std::min(pos.y, beforeStep.y);
    }

    place(pos);
    Vector3 delta = pos - start;
    Transform& t = cc.transform();
    // Shifts the object by the distance covered, since pos is the capsule's centre and not the
    // object's origin.
    t.SetPosition(t.position() + delta);
    b->syncedVersion = t.version();
    float dt = engine_.deltaTime();
    // Measured from the distance really covered, pushes out of overlaps included, not from the
    // displacement asked for.
    cc.velocity_ = dt > 0 ? delta / dt : Vector3::Zero();
    return flags;
}

// ---- the static-style helpers

bool Physics::Raycast(Vector3 o, Vector3 d, RaycastHit& hit, float maxDistance, uint32_t mask) {
    // These helpers go to the physics world of the engine that Engine::Get() returns, which is
    // created if it has none yet.
    return PhysicsWorld::Of(Engine::Get()).Raycast(o, d, hit, maxDistance, mask);
}
bool Physics::Raycast(Vector3 o, Vector3 d, float maxDistance, uint32_t mask) {
    RaycastHit hit;
    return Raycast(o, d, hit, maxDistance, mask);
}
bool Physics::CheckSphere(Vector3 c, float r, uint32_t mask) { return PhysicsWorld::Of(Engine::Get()).CheckSphere(c, r, mask); }
std::vector<Collider*> Physics::OverlapSphere(Vector3 c, float r, uint32_t mask) {
    return PhysicsWorld::Of(Engine::Get()).OverlapSphere(c, r, mask);
}
void Physics::SyncTransforms() { PhysicsWorld::Of(Engine::Get()).SyncTransforms(); }

// ---- components

LB_REGISTER(Collider)
LB_REGISTER(BoxCollider)
LB_REGISTER(SphereCollider)
LB_REGISTER(CapsuleCollider)
LB_REGISTER(MeshCollider)
LB_REGISTER(Rigidbody)
LB_REGISTER(CharacterController)

Collider::~Collider() {
    // After OnDisable, or once the world is gone, body_ is null and nothing is left to do.
    if (body_) body_->world->Unregister(*this);
}

void Collider::OnEnable() { PhysicsWorld::Of(engine()).Register(*this); }
void Collider::OnDisable() {
    if (body_) body_->world->Unregister(*this);
}

bool Collider::inWorld() const { return body_ && body_->object; }

Rigidbody* Collider::attachedRigidbody() const {
    // Within the world this is the body the object was built with, null for a character capsule.
    // Outside it the object is asked for its Rigidbody instead.
    if (body_ && body_->object) return body_->rb;
    return object().GetComponent<Rigidbody>();
}

Bounds Collider::bounds() const {
    if (!body_ || !body_->object) return {transform().position(), {}};
    btVector3 mn, mx;
    body_->object->getCollisionShape()->getAabb(body_->object->getWorldTransform(), mn, mx);
    Vector3 a = V(mn), b = V(mx);
    return {(a + b) * 0.5f, (b - a) * 0.5f};
}

void Collider::AppendTriangles(std::vector<Vector3>& verts, std::vector<int>& idx) const {
    // Boxes exactly; round shapes as the box of their bounds (good enough for walkable geometry).
    Vector3 half, center;
    Quaternion rot = transform().rotation();
    Vector3 s = Abs(transform().lossyScale());
    if (shape() == Shape::Box) {
        const auto& b = static_cast<const BoxCollider&>(*this);
        if (!(b.size.x > 0 && b.size.y > 0 && b.size.z > 0)) return;
        half = Vector3::Scale(b.size, s) * 0.5f;
        center = transform().TransformPoint(b.center);
    } else {
        Bounds bb = bounds();
        // Round shapes are measured by their Bullet object, so outside the world their bounds are
        // empty and they add nothing. Boxes are worked out from their fields and need no object.
        if (bb.extents == Vector3::Zero()) return;
        half = bb.extents, center = bb.center, rot = Quaternion::Identity();
    }
    int base = static_cast<int>(verts.size());
    for (int i = 0; i < 8; ++i) {
        // The three bits of i choose the signs of x, y and z: corner 5 is (+x, -y, +z). The face
        // table relies on this numbering.
        Vector3 c{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z};
        verts.push_back(center + rot * c);
    }
    // Wound so that (b - a) x (c - a) points out of the box: the baker takes a triangle whose
    // normal points up as floor.
    static const int faces[6][4] = {{4, 6, 2, 0}, {3, 7, 5, 1}, {1, 5, 4, 0}, {6, 7, 3, 2}, {2, 3, 1, 0}, {5, 7, 6, 4}};
    // Splits each face into two triangles: the top, {6, 7, 3, 2}, gives 6, 7, 3 and 6, 3, 2. Its
    // first normal is (2,0,0) x (2,0,-2) = (0,4,0) for half extents of 1, which points up.
    for (const auto& f : faces) {
        for (int t : {0, 1, 2}) idx.push_back(base + f[t]);
        for (int t : {0, 2, 3}) idx.push_back(base + f[t]);
    }
}

void MeshCollider::AppendTriangles(std::vector<Vector3>& verts, std::vector<int>& idx) const {
    if (indices.size() < 3) return;
    // The lists may already hold other colliders' geometry, so the indices are shifted by the
    // number of vertices present before.
    int base = static_cast<int>(verts.size());
    for (Vector3 v : vertices) verts.push_back(transform().TransformPoint(v));
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        int n = static_cast<int>(vertices.size());
        // Triangles with an index out of range are left out one by one, and indices left over at
        // the end that make no full triangle are ignored.
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        idx.push_back(base + a), idx.push_back(base + b), idx.push_back(base + c);
    }
}

// ---- rigid body

void Rigidbody::Awake() { PhysicsWorld::Of(engine()).RebuildObject(object()); }
// Colliders that joined the world before the Rigidbody was there are scenery until they are
// rebuilt with it. If Awake has already done that, RebuildObject finds the same body and changes
// nothing.
void Rigidbody::OnEnable() { PhysicsWorld::Of(engine()).RebuildObject(object()); }

// The first collider whose Bullet object was built with this body; null until one has joined the
// world.
Collider* Rigidbody::collider() const {
    for (Collider* c : object().GetComponents<Collider>())
        if (c->body_ && c->body_->object && c->body_->rb == this) return c;
    return nullptr;
}

// Null before the object exists, so callers keep the value in the component's own fields as well.
btRigidBody* Rigidbody::rigid() const {
    Collider* c = collider();
    return c ? btRigidBody::upcast(c->body_->object.get()) : nullptr;
}

// Just sets the field: the next step sees that it differs from what the library was given and acts
// on it. The same goes for SetKinematic.
void Rigidbody::SetUseGravity(bool on) { useGravity = on; }
void Rigidbody::SetKinematic(bool on) { isKinematic = on; }

// A dynamic body is asked for its live velocity; without a Bullet object, or when kinematic, the
// stored value is returned.
Vector3 Rigidbody::velocity() const {
    if (auto* r = rigid(); r && !isKinematic) return V(r->getLinearVelocity());
    return velocity_;
}
void Rigidbody::SetVelocity(Vector3 v) {
    // Stored even without an object, because CreateObject starts the body with this value.
    velocity_ = v;
    if (auto* r = rigid(); r && !isKinematic) {
        r->setLinearVelocity(B(v));
        r->activate(true);
    }
}
Vector3 Rigidbody::angularVelocity() const {
    if (auto* r = rigid(); r && !isKinematic) return V(r->getAngularVelocity());
    return angularVelocity_;
}
void Rigidbody::SetAngularVelocity(Vector3 w) {
    angularVelocity_ = w;
    if (auto* r = rigid(); r && !isKinematic) {
        r->setAngularVelocity(B(w));
        r->activate(true);
    }
}
Vector3 Rigidbody::position() const { return transform().position(); }

// Gathers the push for the next step; a kinematic body ignores it. A value of 10 on mass 2 adds a
// force of 10 as Force and 20 as Acceleration, and a velocity of 5 as Impulse and 10 as
// VelocityChange.
void Rigidbody::AddForce(Vector3 f, ForceMode mode) {
    if (isKinematic) return;
    // The same stand-by mass as in CreateObject, which also avoids dividing by 0.
    float m = mass > 0 ? mass : 1;
    switch (mode) {
        case ForceMode::Force: pendingForce_ += f; break;
        case ForceMode::Acceleration: pendingForce_ += f * m; break;
        case ForceMode::Impulse: pendingImpulse_ += f / m; break;
        case ForceMode::VelocityChange: pendingImpulse_ += f; break;
    }
}

// Takes effect at the next step, and WakeUp before then cancels it.
void Rigidbody::Sleep() { wantSleep_ = true; }
void Rigidbody::WakeUp() {
    wantSleep_ = false;
    if (auto* r = rigid()) r->activate(true);
}
bool Rigidbody::IsSleeping() const {
    auto* r = rigid();
    // A body that is not in the world yet does not count as sleeping.
    return r && !r->isActive();
}

// ---- character capsule

void CharacterController::OnEnable() {
    // whatever happened to the transform while hidden is where the capsule starts again
    Collider::OnEnable();
    // The ground of an earlier time no longer counts: isGrounded is false and no step can be
    // climbed until a move has touched the floor again.
    lastFlags_ = 0;
    velocity_ = {};
}

int CharacterController::Move(Vector3 displacement) {
    if (!isActiveAndEnabled()) {
        engine().log().Error("CharacterController.Move called on inactive controller \"" + object().Path() + "\"");
        return CollidedNone;
    }
    // Returns before lastFlags_ is written, so after a displacement that is too short isGrounded
    // still gives the answer of the last real move.
    if (displacement.Magnitude() < minMoveDistance) return CollidedNone;
    lastFlags_ = PhysicsWorld::Of(engine()).MoveController(*this, displacement);
    return lastFlags_;
}

}  // namespace lb
