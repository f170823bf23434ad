// The clown prefab: a pose for every "EnemyAnimStay" value and every stun bool, and a clown wired well enough that its
// first frame reports nothing; one left without waypoints says so.
#include "game/enemy/ClownRoom.h"

using namespace game;

namespace {

class ClownPrefabTest : public lbtest::ClownRoomTest {};

TEST_F(ClownPrefabTest, EveryAnimStayValueHasItsPose) {
    clown->SetEnabled(false);  // nothing else writes the parameter
    const char* states[] = {"Stay", "Walk", "Run", "Attack", "CrouchWalk", "CrouchAttack", "Drop", "Repair", "CrouchStay"};
    lb::SceneObject* body = clownHandles.clown->FindChild("Hips");  // the model's top joint
    ASSERT_NE(body, nullptr);
    for (int i = 8; i >= 0; --i) {
        clownHandles.animator->SetInteger("EnemyAnimStay", i);
        Frames(3, kDt);
        EXPECT_EQ(clownHandles.animator->currentStateName(), states[i]) << i;
    }
    // Crouched poses are lower than standing ones.
    clownHandles.animator->SetInteger("EnemyAnimStay", Enemy::CrouchStay);
    Frames(3, kDt);
    const float low = body->transform().localPosition().y;
    clownHandles.animator->SetInteger("EnemyAnimStay", Enemy::Stay);
    Frames(3, kDt);
    EXPECT_LT(low + 0.2f, body->transform().localPosition().y);

    // The attack on a door is a bash.
    clownHandles.animator->SetInteger("EnemyAnimStay", Enemy::AttackStand);
    clownHandles.animator->SetBool("AttackDoor", true);
    Frames(3, kDt);
    EXPECT_EQ(clownHandles.animator->currentStateName(), "BashDoor");
    clownHandles.animator->SetBool("AttackDoor", false);
    Frames(3, kDt);
    EXPECT_EQ(clownHandles.animator->currentStateName(), "Attack");

    // A stun pose holds while its bool is set, whatever the walking value says.
    for (const char* stunPose : {"DieBack", "DieForward", "DieCrouch", "Destability", "GlueDestability"}) {
        clownHandles.animator->SetBool(stunPose, true);
        clownHandles.animator->SetInteger("EnemyAnimStay", Enemy::Walk);
        Frames(3, kDt);
        EXPECT_EQ(clownHandles.animator->currentStateName(), stunPose);
        clownHandles.animator->SetBool(stunPose, false);
        Frames(3, kDt);
        // Off the floor it gets up first, then walks.
        const std::string pose = stunPose;
        if (pose == "DieBack" || pose == "DieForward") {
            EXPECT_EQ(clownHandles.animator->currentStateName(), pose == "DieBack" ? "GetUpBack" : "GetUpForward");
            clownHandles.animator->SetInteger("EnemyAnimStay", Enemy::RunFast);  // no sooner than it stands
            Seconds(1.2, kDt);
            EXPECT_TRUE(clownHandles.animator->currentStateName().starts_with("GetUp"));
            Seconds(1.2, kDt);
            EXPECT_EQ(clownHandles.animator->currentStateName(), "Run");
            clownHandles.animator->SetInteger("EnemyAnimStay", Enemy::Walk);
            Frames(2, kDt);
        }
        EXPECT_EQ(clownHandles.animator->currentStateName(), "Walk");
    }
}

TEST_F(ClownPrefabTest, TheWiredClownReportsNothingAndOneWithoutWaypointsSaysSo) {
    Step();
    EXPECT_FALSE(Logged("Enemy.", lb::LogLevel::Warning));
    EXPECT_EQ(engine->failureCount(), 0u);
    EXPECT_TRUE(clownHandles.clown->CompareTag("Clown"));

    BuildClown(*scene, SecondClown());
    Step();
    EXPECT_TRUE(Logged("Enemy.pointsWalk has 0 waypoints; 16 are needed", lb::LogLevel::Warning));
}

}  // namespace
