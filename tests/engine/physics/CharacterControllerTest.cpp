/*
 * Drives a character capsule through a physics world and checks where it ends up, what its moves
 * report and what queries see of it. The fixture drops the capsule onto a floor before each test,
 * so a test begins grounded. Moves take effect at once, without a world step; a step is needed
 * only where a trigger has to send its callback.
 */
#include <cmath>

#include "engine/physics/PhysicsTestSupport.h"

using namespace lb;
using lbtest::ContactRecorder;
using lbtest::PhysicsTest;

namespace {

// A floor with its top at y = 0 and a capsule standing on it (centre at y = 1).
class CharacterControllerTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
        player = Make("Player");
        player->transform().SetPosition({0, 1.2f, 0});
        cc = player->AddComponent<CharacterController>();
        Settle();
    }
    void Settle() {
        // The moves offer 2.5 units of fall in all, far more than the 0.2 from the starting
        // height, and the floor stops the rest. Tests call this again after a teleport or a change
        // of height.
        for (int i = 0; i < 5; ++i) cc->Move({0, -0.5f, 0});
    }
    // Walks in small horizontal moves, each followed by a fall, as the player script does.
    void Walk(Vector3 total, int moves = 50) {
        for (int i = 0; i < moves; ++i) {
            // Each share must stay above the shortest move the controller accepts, or the walk
            // goes nowhere: 3 units in 50 moves is 0.06 each, 9 in 200 is 0.045.
            cc->Move(total / static_cast<float>(moves));
            cc->Move({0, -0.1f, 0});
        }
    }
    Vector3 pos() const { return player->transform().position(); }
    SceneObject* player = nullptr;
    CharacterController* cc = nullptr;
};

TEST_F(CharacterControllerTest, FallsOntoTheFloorAndReportsGround) {
    EXPECT_NEAR(pos().y, 1.0f, 0.01f);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_TRUE(cc->Move({0, -0.1f, 0}) & CollidedBelow);
    EXPECT_FALSE(cc->Move({0, 0.5f, 0}) & CollidedBelow);
    EXPECT_FALSE(cc->isGrounded());
}

TEST_F(CharacterControllerTest, SlidesAlongAWall) {
    Box("Wall", {0, 1, 2}, {20, 2, 1});  // face at z = 1.5
    int flags = 0;
    // Flags are gathered over the whole slide because the first moves end before the wall is
    // reached.
    for (int i = 0; i < 20; ++i) flags |= cc->Move({0.1f, 0, 0.1f});
    EXPECT_TRUE(flags & CollidedSides);
    EXPECT_NEAR(pos().z, 1.0f, 0.02f);   // radius 0.5 off the face
    EXPECT_NEAR(pos().x, 2.0f, 0.05f);   // the sideways part went on
    EXPECT_NEAR(pos().y, 1.0f, 0.02f);
}

TEST_F(CharacterControllerTest, ClimbsStepsUpToTheStepOffset) {
    Box("LowStep", {0, 0.1f, 3}, {2, 0.2f, 2});    // top at 0.2
    Box("HighStep", {5, 0.25f, 3}, {2, 0.5f, 2});  // top at 0.5
    Walk({0, 0, 3});
    EXPECT_NEAR(pos().z, 3.0f, 0.05f);
    EXPECT_NEAR(pos().y, 1.2f, 0.02f);
    // The capsule is hidden while its transform is set, so it comes back at the new place instead
    // of being moved there through the scene.
    player->SetActive(false);
    player->transform().SetPosition({5, 1, 0});
    player->SetActive(true);
    Settle();
    Walk({0, 0, 3});
    // The step's near face is at z = 2, so a capsule of radius 0.5 stops near 1.5.
    EXPECT_LT(pos().z, 2.0f);  // blocked at the face
    EXPECT_NEAR(pos().y, 1.0f, 0.02f);
}

TEST_F(CharacterControllerTest, WalksUpGentleSlopesButNotSteepOnes) {
    auto ramp = [&](const char* name, float x, float degrees) {
        SceneObject* r = Box(name, {x, 0, 6}, {3, 0.2f, 8});
        r->transform().SetRotation(Quaternion::Euler(-degrees, 0, 0));  // rises towards +z
        return r;
    };
    // both leave the floor near z = 5.8
    ramp("Gentle", 0, 30);
    ramp("Steep", 10, 60);
    Walk({0, 0, 9}, 200);
    EXPECT_NEAR(pos().z, 9, 0.05f);
    // The ramp turns about its centre at z = 6, so 3 units further on it has risen 3 * tan 30 =
    // 1.73; 0.115 is half its thickness measured straight up, 0.1 / cos 30. The tolerance leaves
    // room for the round bottom, which touches a slope beside its lowest point.
    EXPECT_NEAR(pos().y, 1 + 0.577f * 3 + 0.115f, 0.15f);
    player->SetActive(false);
    player->transform().SetPosition({10, 1, 0});
    player->SetActive(true);
    Settle();
    Walk({0, 0, 9}, 200);
    EXPECT_LT(pos().y, 1.5f);
    EXPECT_LT(pos().z, 6.0f);
}

TEST_F(CharacterControllerTest, IgnoresMovesShorterThanTheMinimum) {
    Vector3 before = pos();
    // If short moves were saved up, these would add to 0.09, so an unchanged position shows that
    // each is dropped.
    for (int i = 0; i < 100; ++i) EXPECT_EQ(cc->Move({0.0009f, 0, 0}), CollidedNone);
    EXPECT_EQ(pos(), before);
    cc->Move({0.0011f, 0, 0});
    EXPECT_NEAR(pos().x, before.x + 0.0011f, 1e-5f);
}

TEST_F(CharacterControllerTest, HeightChangesAboutTheCentre) {
    cc->radius = 0.25f;
    cc->height = 1.86f;
    Settle();
    EXPECT_NEAR(pos().y, 0.93f, 0.01f);
    cc->height = 0.5f;  // crouch: the feet rise 0.68
    cc->Move({0, 0.01f, 0});
    EXPECT_NEAR(pos().y, 0.94f, 0.01f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 0.94f + 0.25f, 0.02f);
    EXPECT_FALSE(Physics::Raycast({0, 0.5f, -3}, {0, 0, 1}));  // under the lifted feet
    // Two units of fall are on offer for a gap of 0.69 under the feet.
    for (int i = 0; i < 20; ++i) cc->Move({0, -0.1f, 0});
    EXPECT_NEAR(pos().y, 0.25f, 0.02f);
    // standing up pushes the feet into the floor; the next move resolves it
    cc->height = 1.86f;
    // With the centre at 0.25 and half a height of 0.93, the feet begin 0.68 below the floor, so
    // this downward move has to end higher than it started.
    cc->Move({0, -0.1f, 0});
    EXPECT_NEAR(pos().y, 0.93f, 0.03f);
}

TEST_F(CharacterControllerTest, PassesThroughTriggersAndFiresThem) {
    SceneObject* zone = Box("Zone", {0, 1, 3}, {4, 2, 1}, 0, true);
    auto* log = zone->AddComponent<ContactRecorder>();
    Walk({0, 0, 3});
    Steps(1);
    EXPECT_NEAR(pos().z, 3.0f, 0.01f);
    EXPECT_EQ(log->Count("enter:Player"), 1);
}

TEST_F(CharacterControllerTest, RaysFromInsideIgnoreItButOthersSeeIt) {
    player->SetLayer(9);
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast(pos(), {0, 0, 1}, hit) == false || hit.object() != player);
    ASSERT_TRUE(Physics::Raycast({0, 1, -5}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.object(), player);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    // The mask holds only the player's layer, so the floor cannot make this pass.
    EXPECT_TRUE(Physics::CheckSphere(pos(), 0.1f, 1u << 9));
}

TEST_F(CharacterControllerTest, MoveWhileHiddenTakesEffectOnShow) {
    player->SetActive(false);
    player->transform().SetPosition({10, 1, 10});
    EXPECT_EQ(cc->Move({1, 0, 0}), CollidedNone);  // an inactive capsule does not move
    EXPECT_TRUE(Logged("inactive controller", LogLevel::Error));
    player->SetActive(true);
    cc->Move({0, -0.1f, 0});
    // The refused move is not kept for later: x would read 11 if it were.
    EXPECT_NEAR(pos().x, 10, 1e-4f);
    EXPECT_NEAR(pos().z, 10, 1e-4f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({10, 1, 5}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.object(), player);
}

}  // namespace
