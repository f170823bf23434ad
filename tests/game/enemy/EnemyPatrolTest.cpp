// The clown's round when it is not chasing: the order of the waypoints, the power box, doors it
// opens and shuts, the metal door it breaks and the objects it drops.
#include "game/enemy/ClownRoom.h"
#include "game/world/Door.h"
#include "game/world/FusePower.h"
#include "game/world/HackDoor.h"

using namespace game;

namespace {

// Drives the clown's non-chasing behaviour by writing its state and then letting the engine run.
// Tests move waypoints, set pointInt, the timers and evilTrigger, or put a door or power box in
// its way, and read back the animation, the agent and the next waypoint. The next waypoint comes
// from Enemy::NextPoint, which is checked on its own against a table. The timed tests look shortly
// before and shortly after a deadline, so changing a wait in the clown means changing the run
// lengths here.
class EnemyPatrolTest : public lbtest::ClownRoomTest {
protected:
    lb::SceneObject* Waypoint(int i) { return clown->pointsWalk[static_cast<size_t>(i)].Get(); }
    // Puts waypoint i on the floor at `at` and heads the clown there.
    void HeadFor(int i, lb::Vector3 at) {
        Waypoint(i)->transform().SetPosition(at);
        clown->pointInt = i;
    }
    // A door leaf 1 unit ahead of the clown's eyes, across its way.
    Door* DoorAhead(bool unlocked) {
        // The leaf is 2 wide and 2 high around x = 0, and its tag and Door script are what the
        // tests rely on for the clown to treat it as a door.
        lb::SceneObject* leaf = Wall("DoorLeaf", {0, 1, 1}, {2, 2, 0.1f}, "Door");
        Door* d = leaf->AddComponent<Door>();
        d->isOpened = unlocked;
        return d;
    }
};

// The round runs 1 to 11 and back to 1; with the generator on, 11 leads to 12 first. Points 13 and
// 14 continue from the saved waypoint by the same rule: 13 with 5 saved gives 6, and with 11 saved
// it gives 1, or 12 with the generator. Point 15 leads to 1 whatever was saved.
TEST(EnemyNextPoint, PatrolOrderNoiseAndRepairResumeAndTheGenerator) {
    struct Case {
        int from, saved;
        bool generator;
        int next;
    } cases[] = {
        {0, 0, false, 1},   {1, 0, false, 2},   {10, 0, false, 11}, {11, 0, false, 1},  {12, 0, false, 1},
        {11, 0, true, 12},  {12, 0, true, 1},   {15, 7, false, 1},  {15, 7, true, 1},   {13, 5, false, 6},
        {13, 10, false, 11}, {13, 11, false, 1}, {13, 11, true, 12}, {13, 12, true, 1}, {14, 3, true, 4},
        {14, 12, false, 1}, {14, 0, false, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Enemy::NextPoint(c.from, c.saved, c.generator), c.next)
            << "from " << c.from << ", saved " << c.saved << (c.generator ? ", generator on" : "");
}

TEST_F(EnemyPatrolTest, WaitsThreeSecondsAtAWaypointThenGoesOn) {
    // Three units ahead, so that the clown has arrived and is standing when checked at 2 s. By 4.5
    // s the three-second wait must be over too.
    HeadFor(5, {0, 0.1f, 3});
    Waypoint(6)->transform().SetPosition({5, 0.1f, 3});
    Run(2);
    ASSERT_LT(lb::Vector3::Distance(ClownAt(), Waypoint(5)->transform().position()), 1.0f);
    EXPECT_EQ(Anim(), Enemy::Stay);
    EXPECT_TRUE(clownHandles.agent->isStopped());
    EXPECT_EQ(clown->pointInt, 5);
    Run(2.5);
    EXPECT_EQ(clown->pointInt, 6);
    // The target changes first; this short run gives the walking pose and speed time to follow.
    Run(0.1);
    EXPECT_EQ(Anim(), Enemy::Walk);
    EXPECT_FLOAT_EQ(clownHandles.agent->speed, clown->speedLow);
}

TEST_F(EnemyPatrolTest, RepairsThePowerBoxOnlyWhenTheMainsAreOffAndTheBoxIsWhole) {
    struct Case {
        int power;
        bool destroyed;
        int anim;
        int powerAfter;
    } cases[] = {{0, false, Enemy::Repair, 1}, {1, false, Enemy::Stay, 1}, {0, true, Enemy::Stay, 0}};
    // Of the three cases, the one with the mains off and the box whole repairs. In the others the
    // clown just waits and the power stays as it was.
    for (const Case& c : cases) {
        lb::SceneObject* box = Make("PowerBox");
        FusePower* fuse = box->AddComponent<FusePower>();
        fuse->enemy = clown;
        fuse->power = c.power;
        fuse->onDestroyPower = c.destroyed;
        clown->fusePower = fuse;
        clown->pointSaveInt = 4;
        // The waypoint is moved to the clown's feet, so it has already arrived and the wait starts
        // without a walk.
        Waypoint(Enemy::kPowerBoxPoint)->transform().SetPosition(ClownAt() + lb::Vector3{0, 0.1f, 0});
        clown->pointInt = Enemy::kPowerBoxPoint;
        // Sets the full wait again, since the previous case has used up the timer. The power is
        // checked after 1 s, when it must be unchanged, and after 3.2 s.
        clown->idleTimer = 3;

        Run(1);
        EXPECT_EQ(Anim(), c.anim) << "power " << c.power << (c.destroyed ? ", destroyed" : "");
        EXPECT_EQ(fuse->power, c.power) << "not before the wait is over";
        Run(2.2);
        EXPECT_EQ(fuse->power, c.powerAfter);
        EXPECT_EQ(clown->pointInt, 5) << "on to the waypoint after the saved one";
        engine->Destroy(box);
        Step();
    }
}

TEST_F(EnemyPatrolTest, TheMainsOffCallTheClownToTheBoxWhichItSwitchesBackOn) {
    lb::SceneObject* box = Make("PowerBox");
    FusePower* fuse = box->AddComponent<FusePower>();
    fuse->enemy = clown;
    clown->fusePower = fuse;
    Waypoint(Enemy::kPowerBoxPoint)->transform().SetPosition({6, 0.1f, 4});
    // Cutting the power is the whole trigger here; pointInt is left alone, so the new target below
    // is the clown's own reaction.
    fuse->power = 0;
    Run(0.1);
    EXPECT_EQ(clown->pointInt, Enemy::kPowerBoxPoint);
    EXPECT_EQ(Anim(), Enemy::RunFast);
    EXPECT_FLOAT_EQ(clownHandles.agent->speed, clown->speedFast);
    // Long enough for the run of about 7.2 units to the box and the wait there.
    Run(8);
    EXPECT_EQ(fuse->power, 1);
    EXPECT_EQ(clown->pointInt, 1) << "nothing was saved: the round starts again";
}

TEST_F(EnemyPatrolTest, ALockedDoorEndsTheChaseAndSendsTheClownBackToTheStart) {
    DoorAhead(false);
    PlacePlayer({0, 0, 9});  // behind the door
    // The chase is started by hand. One step must end it, before the clown can go round the door.
    clown->evilTrigger = true;
    Step();
    EXPECT_FALSE(clown->evilTrigger);
    EXPECT_EQ(clown->pointInt, Enemy::kRetreatPoint);
}

TEST_F(EnemyPatrolTest, ADoorOpenedOnThePatrolIsShutAfterAWhileUnlessDropsAreDueOrItChased) {
    struct Case {
        const char* what;
        bool chasing;
        bool notClose;
        float dropTimerAfterOpening;
        bool shut;
    } cases[] = {
        {"patrol", false, false, 30, true},
        {"patrol with a drop due", false, false, -1, false},
        {"chasing", true, false, 30, false},
        {"a door that stays open", false, true, 30, false},
    };
    // Patrol and chase speed are both zero, so the clown stays at the origin and each new leaf
    // appears at the same distance ahead of it.
    clown->speedLow = clown->speedEvil = 0;
    for (const Case& c : cases) {
        Door* door = DoorAhead(true);
        door->isNotClose = c.notClose;
        // Keeps a drop from coming due while the door is being opened. The second case then sets
        // the timer to -1, which makes one due before the door can be shut.
        clown->timerDropStay = 30;
        clown->evilTrigger = c.chasing;
        Step();
        EXPECT_EQ(door->doorStay, 1) << c.what << ": the clown opens it";
        // The door is remembered for shutting when the clown is on patrol and the door may be
        // closed. With a drop due it is still remembered, but the later check finds it open.
        EXPECT_EQ(clown->doorToClose() == &door->object(), !c.chasing && !c.notClose) << c.what;
        // The leaf swings out of the door ray's way.
        door->transform().SetPosition({0, 1, 8});
        clown->timerDropStay = c.dropTimerAfterOpening;
        // The shutting falls between 1.0 and 1.2 s after the leaf is moved, so both sides of the
        // deadline are checked.
        Run(1.0);
        EXPECT_EQ(door->doorStay, 1) << c.what << ": not yet";
        Run(0.2);
        EXPECT_EQ(door->doorStay, c.shut ? 0 : 1) << c.what;
        engine->Destroy(&door->object());
        clown->evilTrigger = false;
        Step();
    }
}

TEST_F(EnemyPatrolTest, BashesTheShutMetalDoorForTwentySecondsThenBreaksItOnce) {
    // This collider with its own tag stands in front of the clown and sets off the bashing. The
    // door that gets broken is a separate object further back, reached through hackDoor.
    lb::SceneObject* checker = Wall("MetalDoorChecker", {0, 1, 1}, {2, 2, 0.1f}, "MetalDoorClose", 17);
    lb::SceneObject* metal = Wall("MetalDoor", {0, 1, 6}, {2, 2, 0.1f}, "Door");
    Door* door = metal->AddComponent<Door>();
    const lb::Ref<Door> doorScript(door);  // breaking the door removes it
    HackDoor* hack = metal->AddComponent<HackDoor>();
    hack->door = door;
    clown->hackDoor = hack;
    // Would run out during the bashing if it kept counting. It loses one step of 0.02 before the
    // bashing starts and then stands at 4.98.
    clown->timerDropStay = 5;

    Step();
    EXPECT_TRUE(clown->hackActive);
    Run(5);
    EXPECT_EQ(Anim(), Enemy::AttackStand);
    EXPECT_TRUE(clownHandles.agent->isStopped());
    EXPECT_TRUE(clownHandles.soundAttackDoor->activeSelf());
    EXPECT_FLOAT_EQ(clown->timerDropStay, 5 - 0.02f) << "no drops while bashing";

    // Seeing the player interrupts the bashing; the time already spent counts.
    const float left = clown->timerAttackDoor;
    // In front of the clown and to the side of the checker, where it can see the player.
    PlacePlayer({6, 0, 3});
    Step();
    EXPECT_TRUE(clown->evilTrigger);
    EXPECT_FALSE(clown->hackActive);
    EXPECT_FALSE(clownHandles.soundAttackDoor->activeSelf());
    // Without hiding the player the clown would see them again and start a new chase, and the
    // bashing would not resume.
    player.player->SetActive(false);
    clown->evilTrigger = false;
    Step();
    ASSERT_TRUE(clown->hackActive) << "the checker is still ahead";
    EXPECT_NEAR(clown->timerAttackDoor, left, 0.05f);

    // Stops 0.3 s before the remaining time is up, with the door still shut. The next 0.5 s
    // carries it 0.2 s past the deadline.
    Run(left - 0.3);
    EXPECT_EQ(door->doorStay, 0);
    Run(0.5);
    EXPECT_FALSE(doorScript.IsLive()) << "broken open for good: the door's own script is gone";
    EXPECT_EQ(clown->timerAttackDoor, 0);
    EXPECT_FALSE(clown->hackActive);
    EXPECT_FALSE(clown->soundAttackDoor.IsLive());
    EXPECT_FALSE(clownHandles.agent->isStopped());

    // Nothing is left to bash.
    Run(2);
    EXPECT_FALSE(clown->hackActive);
    EXPECT_EQ(clown->timerAttackDoor, 0);
    (void)checker;
}

TEST_F(EnemyPatrolTest, DropsAnObjectAfterAWindUpAndWaitsThirtyToThirtyNineSeconds) {
    clown->timerDropStay = 0.1f;
    const size_t before = scene->objects().size();
    double waited = 0;
    // Ends on the very step in which the count leaves 13, or after 5 s if no drop comes.
    while (clown->dropsLeft() == 13 && waited < 5) {
        Step();
        waited += kDt;
        // The window leaves out the first 0.1 s before the timer runs out and the moment of the
        // drop itself, about 0.1 + 3 = 3.1 s.
        if (waited > 0.2 && waited < 3) {
            ASSERT_EQ(Anim(), Enemy::Drop) << waited;
            ASSERT_TRUE(clownHandles.agent->isStopped());
        }
    }
    EXPECT_NEAR(waited, 3.1, 0.05);
    EXPECT_EQ(clown->dropsLeft(), 12);
    EXPECT_EQ(scene->objects().size(), before + 1) << "a copy of a drop template";
    EXPECT_GE(clown->timerDropStay, 30.0f);
    EXPECT_LE(clown->timerDropStay, 39.0f);
    // An exact comparison works because the loop stopped on the step that set the timer, before it
    // began to count down.
    EXPECT_EQ(clown->timerDropStay, std::floor(clown->timerDropStay)) << "whole seconds";
    EXPECT_FALSE(clownHandles.agent->isStopped());
}

TEST_F(EnemyPatrolTest, AMissingDropTemplateIsReportedAndTheClownWalksOn) {
    // With no templates there is nothing to copy, yet the drop is still counted and the timer set
    // again, so the clown is not held in the drop pose.
    clown->dropObject.clear();
    clown->timerDropStay = 0.1f;
    Run(3.4);
    EXPECT_TRUE(Logged("Enemy.dropObject[", lb::LogLevel::Warning));
    EXPECT_EQ(clown->dropsLeft(), 12);
    // The run goes on for about 0.3 s after the drop, so a fresh 30 may already read 29.7; hence
    // 29 and not 30.
    EXPECT_GE(clown->timerDropStay, 29.0f);
    EXPECT_FALSE(clownHandles.agent->isStopped());
}

}  // namespace
