/*
 * Checks rays, sphere checks and sphere overlaps against small scenes of boxes, round shapes and
 * meshes. Queries see colliders that were just added, moved, hidden or given another layer without
 * a world step; time has to pass only for a destroyed object to go and for a repaired shape to
 * come in. Layer masks filter the results, and the defaults differ: rays and sphere checks leave
 * out layer 2, while the overlap list includes it.
 */
#include <cmath>

#include "engine/physics/PhysicsTestSupport.h"

using namespace lb;
using lbtest::PhysicsTest;

namespace {

class PhysicsQueryTest : public PhysicsTest {};

TEST_F(PhysicsQueryTest, RayReportsNearestHitWithPointNormalAndDistance) {
    // The far box is made first, so the nearest hit cannot come from the order of creation.
    Box("Far", {0, 0, 10}, {2, 2, 1});
    Box("Near", {0, 0, 5}, {2, 2, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
    EXPECT_EQ(hit.object()->name, "Near");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    // from the other side, the far box's back face is not in the way
    ASSERT_TRUE(Physics::Raycast({0, 0, 20}, {0, 0, -1}, hit, 100));
    EXPECT_EQ(hit.object()->name, "Far");
    // The ray comes down from z = 20 and meets the face at 10.5.
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
}

TEST_F(PhysicsQueryTest, RayHonoursLengthMaskTriggersAndDefaultLayers) {
    Box("Solid", {0, 0, 5}, {2, 2, 1}, 8);
    Box("Volume", {3, 0, 5}, {2, 2, 1}, 0, true);
    Box("Ignored", {6, 0, 5}, {2, 2, 1}, 2);
    // One row per ray: x picks the box it is aimed at, since the boxes are 2 wide and 3 apart and
    // a ray can meet only one of them.
    struct Case {
        float x, length;
        uint32_t mask;
        const char* expected;  // nullptr: no hit
    } cases[] = {
        {0, 4.6f, Physics::DefaultRaycastLayers, "Solid"},
        {0, 4.4f, Physics::DefaultRaycastLayers, nullptr},  // short of the face at 4.5
        {0, 100, ~(1u << 8), nullptr},
        {0, 100, 1u << 8, "Solid"},
        {3, 100, Physics::DefaultRaycastLayers, "Volume"},  // trigger volumes are hit
        {6, 100, Physics::DefaultRaycastLayers, nullptr},   // layer 2 is left out by default
        {6, 100, Physics::AllLayers, "Ignored"},
        {6, INFINITY, 1u << 2, "Ignored"},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        bool got = Physics::Raycast({c.x, 0, 0}, {0, 0, 1}, hit, c.length, c.mask);
        // Set up before the assertions so that a failure names the row it came from.
        SCOPED_TRACE(testing::Message() << "x=" << c.x << " length=" << c.length << " mask=" << std::hex << c.mask);
        ASSERT_EQ(got, c.expected != nullptr);
        if (got) {
            EXPECT_EQ(hit.object()->name, c.expected);
        }
    }
}

TEST_F(PhysicsQueryTest, RaySkipsEveryShapeThatContainsItsOrigin) {
    Box("Wall", {0, 0, 10}, {4, 4, 1});
    // The next three shapes all surround the origin. If a ray reported the surface it leaves
    // through, one of them would be hit long before the wall's face at 9.5.
    SceneObject* box = Box("AroundBox", {0, 0, 0}, {1, 1, 1});
    box->transform().SetRotation(Quaternion::Euler(0, 30, 0));
    Make("AroundSphere")->AddComponent<SphereCollider>()->radius = 1.5f;
    auto* cap = Make("AroundCapsule")->AddComponent<CapsuleCollider>();
    // The height includes both round ends, so 4 with a radius of 2 leaves no straight part and the
    // shape is a ball of radius 2.
    cap->height = 4, cap->radius = 2;
    cap->direction = 2;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.object()->name, "Wall");
}

TEST_F(PhysicsQueryTest, RayHitsRoundShapesRotatedBoxesAndMeshFronts) {
    auto* s = Make("Ball");
    s->transform().SetPosition({0, 0, 5});
    s->AddComponent<SphereCollider>()->radius = 1;
    auto* c = Make("Pill");
    c->transform().SetPosition({5, 0, 5});
    auto* cap = c->AddComponent<CapsuleCollider>();
    cap->radius = 0.5f, cap->height = 3;
    SceneObject* b = Box("Diamond", {10, 0, 5}, {1, 1, 1});
    b->transform().SetRotation(Quaternion::Euler(0, 45, 0));
    auto* m = Make("Floor")->AddComponent<MeshCollider>();
    m->transform().SetPosition({20, 0, 0});
    m->vertices = {{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}};
    // Both triangles are wound so that their front faces +y: the ray from above hits, the one from
    // below does not.
    m->indices = {0, 1, 2, 0, 2, 3};

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 4, 1e-4f);
    ASSERT_TRUE(Physics::Raycast({5, 1.2f, 0}, {0, 0, 1}, hit));  // on the upper cap
    EXPECT_EQ(hit.object()->name, "Pill");
    // The upper cap's centre is at y = 1 (half of 3, less the radius), so the ray passes 0.2 above
    // it. There the cap reaches sqrt(0.25 - 0.04) = 0.458 towards the ray, which gives 4.542.
    EXPECT_NEAR(hit.distance, 5 - std::sqrt(0.25f - 0.2f * 0.2f), 1e-3f);
    ASSERT_TRUE(Physics::Raycast({10.2f, 0, 0}, {0, 0, 1}, hit));  // just right of the front edge
    // The front edge lies half a diagonal, 0.707, before the centre. The faces run back at 45
    // degrees, so 0.2 to the side is also 0.2 deeper: about 4.493.
    EXPECT_NEAR(hit.distance, 5 - std::sqrt(0.5f) + 0.2f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, std::sqrt(0.5f), 1e-3f);
    EXPECT_NEAR(hit.normal.z, -std::sqrt(0.5f), 1e-3f);
    ASSERT_TRUE(Physics::Raycast({20, 3, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.object()->name, "Floor");
    EXPECT_NEAR(hit.distance, 3, 1e-3f);
    EXPECT_FALSE(Physics::Raycast({20, -3, 0}, {0, 1, 0}, hit));  // back faces are not hit
}

TEST_F(PhysicsQueryTest, QueriesFollowMovedHiddenAndDisabledColliders) {
    SceneObject* box = Box("Box", {0, 0, 5}, {1, 1, 1});
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    box->transform().SetPosition({3, 0, 5});
    // Asked straight after the move, with no step between: the query has to pick up the new
    // transform itself.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    EXPECT_TRUE(Physics::Raycast({3, 0, 0}, {0, 0, 1}));
    box->SetLayer(2);
    EXPECT_FALSE(Physics::Raycast({3, 0, 0}, {0, 0, 1}));
    box->SetLayer(0);
    box->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({3, 0, 0}, {0, 0, 1}));
    EXPECT_FALSE(Physics::CheckSphere({3, 0, 5}, 1));
    box->GetComponent<BoxCollider>()->SetEnabled(true);
    box->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({3, 0, 0}, {0, 0, 1}));
    box->SetActive(true);
    EXPECT_TRUE(Physics::Raycast({3, 0, 0}, {0, 0, 1}));
    // a parent's move carries the child collider
    SceneObject* parent = Make("Parent");
    box->SetParent(parent);
    // The parent joined at the origin, so the box was still at x = 3; this shift brings it back to
    // x = 0 although its own transform is not touched.
    parent->transform().SetPosition({-3, 0, 0});
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
}

TEST_F(PhysicsQueryTest, HitRecordReadsNoneOnceItsObjectIsDestroyed) {
    SceneObject* box = Box("Item", {0, 0, 2}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    engine->Destroy(box);
    EXPECT_NE(hit.collider(), nullptr);  // removal waits for the end of the frame
    Frames(1);
    // The record outlives the collider it names, so it has to read as null from here on and not as
    // a stale pointer.
    EXPECT_EQ(hit.collider(), nullptr);
    EXPECT_EQ(hit.object(), nullptr);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
}

TEST_F(PhysicsQueryTest, SphereCheckSeesTriggersInsideAndTouchingShapesOfItsMask) {
    Box("Zone", {0, 0, 0}, {4, 4, 4}, 0, true);
    Box("Crate", {10, 0, 0}, {2, 2, 2}, 9);
    Box("Hidden", {20, 0, 0}, {2, 2, 2}, 2);
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 0}, 0.2f));  // wholly inside a trigger
    // The crate's face is at x = 9: from 8.55 the sphere reaches 9.05, from 8.45 only 8.95.
    EXPECT_TRUE(Physics::CheckSphere({8.55f, 0, 0}, 0.5f));
    EXPECT_FALSE(Physics::CheckSphere({8.45f, 0, 0}, 0.5f));
    EXPECT_FALSE(Physics::CheckSphere({8.55f, 0, 0}, 0.5f, ~(1u << 9)));
    EXPECT_FALSE(Physics::CheckSphere({20, 0, 0}, 0.5f));  // layer 2 is not a default layer
    EXPECT_TRUE(Physics::CheckSphere({20, 0, 0}, 0.5f, Physics::AllLayers));
    // near a box corner the sphere must reach the corner, not just the box's bounds
    EXPECT_FALSE(Physics::CheckSphere({11.4f, 1.4f, 1.4f}, 0.6f));
    // The corner is at (11, 1, 1). From 1.4 it is 0.4 * sqrt(3) = 0.69 away, beyond the radius of
    // 0.6; from 1.3 it is 0.52, within it.
    EXPECT_TRUE(Physics::CheckSphere({11.3f, 1.3f, 1.3f}, 0.6f));
}

TEST_F(PhysicsQueryTest, OverlapSphereListsEveryColliderOnceThroughWalls) {
    SceneObject* twin = Box("Twin", {3, 0, 0}, {1, 1, 1});
    // A second collider on the same object: the list is of colliders and not of objects, so the
    // twin appears twice.
    twin->AddComponent<SphereCollider>()->radius = 0.5f;
    // Stands between the centre and the twin; an overlap asks for distance alone, so it hides
    // nothing.
    Box("Wall", {1.5f, 0, 0}, {0.2f, 5, 5});
    Box("Ignored", {0, 3, 0}, {1, 1, 1}, 2);
    Box("Far", {0, 30, 0}, {1, 1, 1});
    auto found = Physics::OverlapSphere({0, 0, 0}, 5);
    std::vector<std::string> names;
    for (Collider* c : found) names.push_back(c->object().name + "/" + c->GetClass().name);
    // Sorted so that the test does not depend on the order in which colliders are found.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Ignored/BoxCollider", "Twin/BoxCollider", "Twin/SphereCollider",
                                               "Wall/BoxCollider"}));
    // With the ray layers as the mask, the box on layer 2 drops out and three of the four remain.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 5, Physics::DefaultRaycastLayers).size(), 3u);
}

TEST_F(PhysicsQueryTest, BadShapesAreNamedInAWarningAndLeftOut) {
    // Has no height and lies in the ray's path before the good box, so the ray must pass through
    // its place.
    SceneObject* flat = Box("FlatBox", {0, 0, 5}, {1, 0, 1});
    auto* empty = Make("EmptyMesh")->AddComponent<MeshCollider>();
    auto* broken = Make("BrokenMesh")->AddComponent<MeshCollider>();
    broken->vertices = {{0, 0, 0}, {1, 0, 0}};
    // Index 7 points past the two vertices, so the triangle cannot be built.
    broken->indices = {0, 1, 7};
    Box("Good", {0, 0, 8}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.object()->name, "Good");
    EXPECT_TRUE(Logged("FlatBox", LogLevel::Warning));
    EXPECT_TRUE(Logged("zero or negative size", LogLevel::Warning));
    EXPECT_TRUE(Logged("\"EmptyMesh\" has no triangles", LogLevel::Warning));
    EXPECT_TRUE(Logged("BrokenMesh\" has a triangle index 7", LogLevel::Warning));
    // A refused shape stays on its object as a component but is not part of the world.
    EXPECT_FALSE(empty->inWorld());
    // fixing the size brings it in at the next step
    flat->GetComponent<BoxCollider>()->size = {1, 1, 1};
    Steps(1);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    // Its face at 4.5 is now nearer than the good box's at 7.5, so a hit on it shows that the
    // repaired shape is in the world.
    EXPECT_EQ(hit.object()->name, "FlatBox");
}

}  // namespace
