/*
 * Checks that a child's world pose follows from its parent's and survives a change of parent, and
 * that moving siblings keeps their order consistent.
 */
#include "support/EngineFixture.h"

using namespace lb;

class TransformTest : public lbtest::EngineTest {};

TEST_F(TransformTest, ChildFollowsParentAndReparentingKeepsWorldPose) {
    SceneObject* parent = Make("Parent");
    SceneObject* child = Make("Child", parent);
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    parent->transform().SetLocalScale({2, 2, 2});
    child->transform().SetLocalPosition({0, 0, 1});
    // Scale, rotation and position of the parent apply in that order: (0, 0, 1) doubles to (0, 0,
    // 2), turns to (2, 0, 0) and lands at x = 12.
    Vector3 world = child->transform().position();
    EXPECT_NEAR(world.x, 12, 1e-4);
    EXPECT_NEAR(world.z, 0, 1e-4);
    EXPECT_NEAR(child->transform().forward().x, 1, 1e-4);

    SceneObject* other = Make("Other");
    other->transform().SetPosition({-5, 3, 1});
    child->SetParent(other);
    Vector3 after = child->transform().position();
    EXPECT_NEAR(after.x, 12, 1e-4);
    EXPECT_NEAR(after.y, 0, 1e-4);
    // Other is not scaled, so the child has to take over the factor 2 itself.
    EXPECT_NEAR(child->transform().lossyScale().x, 2, 1e-4);
    EXPECT_EQ(child->Path(), "Other/Child");

    // Mirrored scale is allowed.
    child->transform().SetLocalScale({-1, 1, 1});
    EXPECT_LT(child->transform().lossyScale().x, 0);
}

TEST_F(TransformTest, SiblingIndexPastTheEndMeansLast) {
    SceneObject* p = Make("P");
    SceneObject* a = Make("A", p);
    SceneObject* b = Make("B", p);
    SceneObject* c = Make("C", p);
    // A, B, C becomes B, C, A; moving C to 0 then gives C, B, A, with B at 1.
    a->transform().SetSiblingIndex(99);
    EXPECT_EQ(p->transform().GetChild(2), &a->transform());
    c->transform().SetSiblingIndex(0);
    EXPECT_EQ(p->transform().GetChild(0), &c->transform());
    EXPECT_EQ(b->transform().GetSiblingIndex(), 1);
}
