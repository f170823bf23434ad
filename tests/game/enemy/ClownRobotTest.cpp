/*
 * Plays the clown robot against a real player, clown and weapons, stepping the engine and reading
 * the robot's state from outside. The fixture places the robot facing the player, so one step is
 * normally enough to start an attack; from there tests follow the alarm, the chase, the delayed
 * shot and the ways an attack ends. Distances are set by moving the player or by stopping the
 * robot's agent. Ghost mode must be set before the first step, and the patrol route before SetUp,
 * because the robot is built there.
 */
#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemy/ClownRobot.h"
#include "game/enemy/LazerTurel.h"
#include "game/enemy/TaserRotate.h"
#include "game/player/PosMarker.h"
#include "game/prefabs/RobotPrefab.h"
#include "game/weapons/TaserBullet.h"
#include "game/weapons/WeaponsFixture.h"
#include "game/world/Door.h"

using namespace game;

namespace {

// The clown room with the robot 10 to the side of the player, its scan ray pointing at the player.
class ClownRobotTest : public lbtest::WeaponsTest {
protected:
    // The base fixture goes first, since the robot is built from its player and clown. Zero speeds
    // keep the clown from walking about during the long runs.
    void SetUp() override {
        WeaponsTest::SetUp();
        clown->speedLow = clown->speedFast = clown->speedEvil = 0;
        spot = player.player->transform().position();
        ClownRobotSetup setup;
        setup.position = {spot.x + 10, 0, spot.z};
        // Yaw -90 faces -x, and the player stands 10 that way.
        setup.yaw = -90;
        setup.speed = speed;
        for (size_t i = 0; i < loop.size(); ++i) {
            lb::SceneObject* w = Make("RobotPoint" + std::to_string(i));
            // Waypoints are offsets from the robot's start. With the default empty loop the robot
            // gets none.
            w->transform().SetPosition(setup.position + loop[i]);
            setup.points.push_back(w);
        }
        robot = BuildClownRobot(*scene, setup, player, clown);
    }
    void LastBalloon() {
        // With one balloon and no tickets, the next hit ends the run instead of costing a balloon.
        health->healthAmount = 1;
        player.inventor->ticketAmount = 0;
        Step();  // the one-time ticket help stops the clock; the player closes it
        engine->SetTimeScale(1);
    }
    bool RunEnded() { return deth->deadCamera && deth->deadCamera->activeSelf(); }
    size_t BulletsInFlight() {
        size_t n = 0;
        // Only active bullets count, so ones lying switched off in the scene do not look like
        // shots.
        for (TaserBullet* b : engine->FindObjectsOfType<TaserBullet>()) n += b->object().activeInHierarchy();
        return n;
    }
    ClownRobot& R() { return *robot.clownRobot; }
    lb::Vector3 RobotAt() { return robot.robot->transform().position(); }
    // Puts the player on the robot's -x side, the side it faces at the start: 5 means x = robot x
    // - 5.
    void StandAt(float fromRobot) {
        const lb::Vector3 r = RobotAt();
        PlacePlayer({r.x - fromRobot, 0, r.z});
    }

    float speed = 2;
    std::vector<lb::Vector3> loop;  // waypoints, from the robot's start
    lb::Vector3 spot{};
    ClownRobotHandles robot;
};

}  // namespace

TEST_F(ClownRobotTest, SpottingThePlayerSoundsTheAlarmSendsTheClownAndShootsAfterSixSeconds) {
    Step();
    EXPECT_EQ(R().status, ClownRobot::Attack);
    EXPECT_TRUE(robot.warningSound->activeSelf());
    EXPECT_TRUE(robot.lazer->activeSelf());
    // The clown is sent by switching it to its noise waypoint, which has been moved to the
    // player's marker.
    EXPECT_EQ(clown->pointInt, Enemy::kNoisePoint);
    EXPECT_NEAR(lb::Vector3::Distance(clown->pointsWalk[Enemy::kNoisePoint]->transform().position(),
                                      player.posMarker->playerPose->transform().position()),
                0, 0.01f);
    health->healthAmount = 3;  // not the last balloon yet: the first shot costs one
    // The death silences what is on this list, so without this the sound checks at the end would
    // fail.
    for (lb::AudioSource* s : robot.sounds) deth->robotSounds.push_back(s);  // as the robot's layout kind wires it
    Run(5.8);
    EXPECT_EQ(health->healthAmount, 3) << "no shot before 6 s of attack";
    EXPECT_LT(R().distanceToTarget(), ClownRobot::kFollowFrom) << "it followed the player";
    EXPECT_TRUE(robot.robot->GetComponent<lb::NavMeshAgent>()->isStopped()) << "within 6 it stands";
    // This brings the attack to about 7.3 s, past the 6 s delay with time for the bullet to fly.
    Run(1.5);
    EXPECT_EQ(health->healthAmount, 2) << "the first shot hit the player";
    EXPECT_FALSE(robot.engine->enabled()) << "the death silences the robot";
    EXPECT_FALSE(robot.warningSound->GetComponent<lb::AudioSource>()->enabled());
}

TEST_F(ClownRobotTest, OnTheLastBalloonItsShotEndsTheRun) {
    // The step inside starts the attack, so the 5.5 s that follow still end before the first shot
    // is due.
    LastBalloon();
    Run(5.5);
    EXPECT_FALSE(RunEnded());
    Run(2);
    EXPECT_TRUE(RunEnded());
}

TEST_F(ClownRobotTest, InGhostModeItNeverAttacks) {
    // Set before the first step, which would otherwise already start an attack.
    clown->ghostMode = true;
    LastBalloon();
    Run(12);
    EXPECT_EQ(R().status, ClownRobot::Patrol);
    EXPECT_FALSE(robot.warningSound->activeSelf());
    EXPECT_EQ(BulletsInFlight(), 0u);
    EXPECT_FALSE(RunEnded());
}

TEST_F(ClownRobotTest, ADoorOrACheckerJustAheadEndsTheAttack) {
    struct Case {
        const char* what;
        float ahead;
        bool checkerLayer;
        int doorStay;  // -1: not a door
        int status;
    };
    const Case cases[] = {
        {"checker close", 1.5f, true, -1, ClownRobot::Patrol},
        {"checker far", 3.0f, true, -1, ClownRobot::Attack},
        {"plain box close", 1.5f, false, -1, ClownRobot::Attack},
        {"shut door close", 1.5f, false, 0, ClownRobot::Patrol},
        {"open door close", 1.5f, false, 1, ClownRobot::Attack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cases that end in Patrol would carry over, so each starts from Attack again.
        R().status = ClownRobot::Attack;
        const lb::Vector3 r = RobotAt();
        // The block is 0.2 thick, so one placed 1.5 ahead has its near face at 1.4. Its centre at
        // height 1 stands it on the floor.
        lb::SceneObject* block = Wall("Block", {r.x - c.ahead, 1, r.z}, {0.2f, 2, 2}, c.doorStay >= 0 ? "Door" : "Untagged",
                                      c.checkerLayer ? engine->NameToLayer("RobotChecker") : 0);
        if (c.doorStay >= 0) {
            auto* door = block->AddComponent<Door>();
            // Both door cases share this value, leaving doorStay as the only difference between
            // them.
            door->isOpened = true;
            door->doorStay = c.doorStay;
        }
        Step();
        EXPECT_EQ(R().status, c.status);
        engine->Destroy(block);
        // A step without the block keeps it out of the next case.
        Step();
    }
}

TEST_F(ClownRobotTest, BetweenSixAndEightItKeepsDoingWhatItDidAndBeyondFourteenItGivesUp) {
    robot.robot->GetComponent<lb::NavMeshAgent>()->speed = 0;  // the distances stay where the test puts them
    auto* agent = robot.robot->GetComponent<lb::NavMeshAgent>();
    struct Case {
        float away;
        bool stopped, shield;
        int status;
    };
    // The order matters, because the agent's stopped state carries over. At 7 it is stopped after
    // 5 but moving after 10, which shows that the band from 6 to 8 changes nothing. At 15 it is
    // still stopped, as it was at 3.
    const Case cases[] = {
        {5, true, false, ClownRobot::Attack},  {7, true, false, ClownRobot::Attack},  {10, false, false, ClownRobot::Attack},
        {7, false, false, ClownRobot::Attack}, {3, true, true, ClownRobot::Attack},   {15, true, false, ClownRobot::Patrol},
    };
    R().status = ClownRobot::Attack;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.away);
        StandAt(c.away);
        R().status = ClownRobot::Attack;
        Step();
        Step();
        EXPECT_EQ(agent->isStopped(), c.stopped);
        EXPECT_EQ(robot.electricShield->activeSelf(), c.shield);
        EXPECT_EQ(R().status, c.status);
    }
}

class RobotPatrolTest : public ClownRobotTest {
protected:
    // The constructor runs before SetUp, which reads the loop while building the robot.
    RobotPatrolTest() { loop = {{0, 0, 4}, {4, 0, 4}}; }
};

TEST_F(RobotPatrolTest, ItDrivesItsLoopWaitingFourSecondsAtEachPointButTheFirst) {
    clown->ghostMode = true;  // the player is not in the way of this test
    // -1 means not yet happened. The loop ends once the second point is left, or after 1500 steps
    // if the robot gets stuck.
    double arrivedA = -1, leftA = -1, arrivedB = -1, leftB = -1;
    for (int i = 0; i < 1500 && leftB < 0; ++i) {
        // Both values are taken before the step, so a change shows as an edge and is credited to
        // the point the robot was heading for.
        const int before = R().status;
        const int point = R().pointIndex();
        Step();
        const double t = engine->time();
        if (before != ClownRobot::Waiting && R().status == ClownRobot::Waiting) (point == 0 ? arrivedA : arrivedB) = t;
        // A new index means the robot has left the old point: a change from 0 sets leftA, a change
        // from 1 sets leftB.
        if (R().pointIndex() != point) (point == 0 ? leftA : leftB) = t;
    }
    ASSERT_GE(leftB, 0) << "it came back round to the first point";
    ASSERT_GE(arrivedA, 0);
    EXPECT_LT(leftA - arrivedA, 0.1) << "the first arrival does not wait";
    EXPECT_NEAR(leftB - arrivedB, ClownRobot::kWaitSeconds, 0.1);
    EXPECT_EQ(R().pointIndex(), 0);
}

TEST_F(ClownRobotTest, TheShotgunBreaksItForGoodLeavingDebrisAndSilence) {
    // The alarm and the laser have to be on first, or finding them off after the shot would prove
    // nothing.
    Step();
    ASSERT_EQ(R().status, ClownRobot::Attack);
    const lb::Vector3 r = RobotAt();
    // The muzzle is 3 away on the player's side, and yaw 90 points it along +x at the robot.
    muzzle->transform().SetPosition({r.x - 3, 0.8f, r.z});
    muzzle->transform().SetRotation(lb::Quaternion::Euler(0, 90, 0));
    Hold(Items::Shotgun);
    Fire(ButtonShoot::ShotgunShot);
    Step();
    EXPECT_EQ(robot.robot->GetComponent<ClownRobot>(), nullptr);
    EXPECT_EQ(robot.robot->GetComponent<lb::NavMeshAgent>(), nullptr);
    EXPECT_EQ(robot.robot->GetComponent<lb::AudioSource>(), nullptr) << "the engine sound is gone";
    EXPECT_FALSE(robot.warningSound->activeSelf());
    EXPECT_FALSE(robot.lazer->activeSelf());
    EXPECT_TRUE(robot.electricError->activeSelf());
    EXPECT_FALSE(robot.robot->GetComponent<lb::Rigidbody>()->isKinematic);
    EXPECT_NE(engine->Find("RobotDebris(Clone)"), nullptr);
    EXPECT_EQ(engine->Find("ClownRobot/Wheels"), nullptr);
    // On the last balloon a single hit would end the run, and 10 s is well past the 6 s delay, so
    // a robot still shooting would be noticed.
    LastBalloon();
    Run(10);
    EXPECT_FALSE(RunEnded());
    EXPECT_EQ(BulletsInFlight(), 0u);
}

TEST_F(ClownRobotTest, TheTurretTurnsToThePlayerOnlyWhileAttackingAndTheLaserEndsAtTheFirstHit) {
    lb::Transform& turret = robot.turret->transform();
    // Standing still, the robot stays 10 from the player, which the laser length below relies on.
    robot.robot->GetComponent<lb::NavMeshAgent>()->speed = 0;
    Step();
    ASSERT_EQ(R().status, ClownRobot::Attack);
    Run(2);
    lb::Vector3 toPlayer = player.player->transform().position() - turret.position();
    // The turret aims level, so the height difference is dropped before comparing. A dot product
    // of 0.99 allows about 8 degrees of error.
    toPlayer.y = 0;
    EXPECT_GT(lb::Vector3::Dot(turret.forward(), toPlayer.Normalized()), 0.99f) << "aimed along the floor at the player";
    EXPECT_NEAR(turret.forward().y, 0, 1e-3f);
    // The laser stops on the player, 10 ahead, and runs its full 15 when nothing is in front.
    const lb::LineRenderer& line = *robot.lazer->GetComponent<lb::LineRenderer>();
    // The 10 is measured between centres, while the ray ends on the player's surface, hence the
    // capsule radius taken off.
    EXPECT_NEAR((line.end - line.start).Magnitude(), 10 - 0.55f - game::PlayerPoints::CapsuleRadius, 0.3f);
    StandAt(20);  // beyond 14: back to patrol, the turret goes home
    R().status = ClownRobot::Patrol;
    Run(3);
    // The resting pose is compared in local rotation because home is relative to the robot's body.
    EXPECT_LT(lb::Quaternion::Angle(turret.localRotation(), TaserRotate::RestingPose()), 1.0f);
    // Left enabled, it would turn the turret away from the pose set below.
    robot.turret->SetEnabled(false);
    R().SetEnabled(false);  // on patrol it would hide the sight again
    turret.SetRotation(lb::Quaternion::Euler(-90, 0, 0));  // up at the open sky
    // Patrol has switched the laser off, so it has to be shown again before its line is updated.
    robot.lazer->SetActive(true);
    Step();
    EXPECT_NEAR((line.end - line.start).Magnitude(), LazerTurel::kLength, 1e-3f);
}
