// The clown's stun: the fall chosen beforehand, the poses and their get-up times, the message,
// and waking up into a chase (or not, in ghost mode).
#include "game/enemy/ClownRoom.h"
#include "game/enemy/Destability.h"

using namespace game;

namespace {

class DestabilityTest : public lbtest::ClownRoomTest {
protected:
    void SetUp() override {
        ClownRoomTest::SetUp();
        stun = clownHandles.destability;
        lb::SceneObject* textObj = Make("StunText");
        message = textObj->AddComponent<lb::Text>();
        stun->textTimer = message;
        clown->speedLow = 0;  // it stays facing the way it was built
    }
    void Order(float seconds, bool hard, bool glue) {
        stun->distabilityTime = seconds;
        stun->timeTextDestroy = 4;
        stun->isHard = hard;
        stun->isGlue = glue;
        stun->destab = true;
        message->text = "Stunned";
    }
    bool Pose(const char* b) { return clownHandles.animator->GetBool(b); }
    // How long `b` stays set from now, stepping up to `limit` seconds.
    double HeldFor(const char* b, double limit) {
        double t = 0;
        while (Pose(b) && t < limit) {
            Step();
            t += kDt;
        }
        return t;
    }

    Destability* stun = nullptr;
    lb::Text* message = nullptr;
};

TEST_F(DestabilityTest, AHeavyStunLaysTheClownDownAndItGetsUpEarlierAfterABackwardFall) {
    struct Case {
        bool wallAhead;
        int fall;
        const char* pose;
        double held;
    } cases[] = {{true, Destability::Forward, "DieForward", 10 - 2.7}, {false, Destability::Backward, "DieBack", 10 - 6.6}};
    for (const Case& c : cases) {
        lb::SceneObject* wall = c.wallAhead ? Wall("WallAhead", {0, 0.5f, 2}, {4, 1, 0.2f}) : nullptr;
        Step();
        ASSERT_EQ(stun->fall(), c.fall);
        Order(10, true, false);
        // Two frames: once woken from an earlier stun the clown comes after the stun in the
        // dispatch order, so the pass that switches it off still runs it once.
        Frames(2, kDt);
        EXPECT_FALSE(clown->enabled());
        EXPECT_TRUE(clownHandles.agent->isStopped());
        EXPECT_EQ(clownHandles.runSound->volume, 0);
        EXPECT_NEAR(HeldFor(c.pose, 20) + 2 * kDt, c.held, 0.05) << c.pose;
        EXPECT_TRUE(stun->destab);
        Run(10 - c.held + 0.1);
        EXPECT_FALSE(stun->destab);
        EXPECT_TRUE(clown->enabled());
        EXPECT_TRUE(clown->evilTrigger) << "it wakes up chasing";
        EXPECT_FALSE(stun->isHard);
        EXPECT_TRUE(message->text.empty());
        if (wall) engine->Destroy(wall);
        clown->evilTrigger = false;
        Step();
    }
}

TEST_F(DestabilityTest, TheMessageGoesAfterItsTimeAndAGlueStunStaggersInPlace) {
    lb::SceneObject* puddle = Make("GluePuddle");
    stun->glueTexture = puddle;
    Order(6, false, true);
    Run(1);
    EXPECT_TRUE(Pose("GlueDestability"));
    EXPECT_FALSE(Pose("Destability"));
    EXPECT_EQ(message->text, "Stunned");
    Run(3.1);
    EXPECT_TRUE(message->text.empty());
    EXPECT_TRUE(stun->destab);
    Run(2.1);
    EXPECT_FALSE(stun->destab);
    EXPECT_FALSE(Pose("GlueDestability"));
    EXPECT_FALSE(stun->glueTexture.IsLive()) << "the puddle goes with the stun";
}

TEST_F(DestabilityTest, AStunOrderedDuringAKillWaitsAndAGhostWakesWithoutChasing) {
    clown->ghostMode = true;
    clown->isAttack = true;
    Order(1, false, false);
    Run(0.5);
    EXPECT_TRUE(clown->enabled()) << "not while the kill runs";
    EXPECT_FLOAT_EQ(stun->distabilityTime, 1);
    clown->isAttack = false;
    Run(0.2);
    EXPECT_FALSE(clown->enabled());
    EXPECT_TRUE(Pose("Destability"));
    Run(1);
    EXPECT_TRUE(clown->enabled());
    EXPECT_FALSE(clown->evilTrigger);
}

}  // namespace
