// Hiding under the test room's bed and in its locker: which hide button shows, what hiding does
// to a chasing clown, and how leaving brings the player back.
#include "game/bot/BotPerception.h"
#include "game/enemy/Enemy.h"
#include "game/interaction/BadButton.h"
#include "game/interaction/BadHide.h"
#include "game/interaction/PlayerInteract.h"
#include "game/player/PlayerTestSupport.h"
#include "game/prefabs/HidingPrefabs.h"
#include "game/scenes/TestRoom.h"

using namespace game;

namespace {

// Looks up the hiding places, the clown and the buttons once per test. The pointers are borrowed
// from the room's scene, which owns the objects.
class HidingTest : public lbtest::PlayerRoomTest {
protected:
    void SetUp() override {
        PlayerRoomTest::SetUp();
        bed = scene->FindByPath("Room/Bed")->GetComponent<BadHide>();
        locker = scene->FindByPath("Room/Locker")->GetComponent<BadHide>();
        clown = scene->FindByPath("Room/Gallery/Clown")->GetComponent<Enemy>();
        bedButton = scene->FindByPath("GameInterface/ButtonHideBed");
        lockerButton = scene->FindByPath("GameInterface/ButtonHideLocker");
        exitButton = scene->FindByPath("HidingInterface/ButtonLeaveHiding");
        // Ends the setup if a component or button is missing, before a test can use a null
        // pointer.
        ASSERT_TRUE(bed && locker && clown && bedButton && lockerButton && exitButton);
    }
    // Stands west of the bed looking down at it, or before the locker's door.
    void FaceBed() {
        Place(lbtest::PositionOf(*scene, "Room/Bed") - lb::Vector3{1.7f, 0, 0}, 90);
        // The bed is low, so the view is pitched down for it; the locker is faced with a level
        // view. The short run afterwards lets the sight check and the buttons catch up.
        controller->xRotation = 40;
        Run(0.1);
    }
    void FaceLocker() {
        Place(lbtest::PositionOf(*scene, "Room/Locker") - lb::Vector3{1.65f, 0, 0}, 90);
        controller->xRotation = 0;
        Run(0.1);
    }
    // The frame between press and release gives the interface a chance to handle the button while
    // it is held down.
    void Press(lb::SceneObject* button) {
        lb::UISystem::Of(*engine).Press(*button);
        Frames(1, kDt);
        lb::UISystem::Of(*engine).Release(*button);
    }
    // Measures along z from where the player stands now, so it has to be called after FaceBed or
    // FaceLocker has moved the player.
    void ChaseFrom(float distance) {
        clown->evilTrigger = true;
        clown->transform().SetPosition(player->transform().position() + lb::Vector3{0, 0, distance});
    }

    BadHide* bed = nullptr;
    BadHide* locker = nullptr;
    Enemy* clown = nullptr;
    lb::SceneObject* bedButton = nullptr;
    lb::SceneObject* lockerButton = nullptr;
    lb::SceneObject* exitButton = nullptr;
};

TEST_F(HidingTest, TheButtonOfThePlaceInSightShows) {
    FaceBed();
    // Makes sure the bed really is what the player looks at, so a hidden button below cannot be
    // blamed on bad aim.
    ASSERT_EQ(player->GetComponent<PlayerInteract>()->hit.object(), &bed->object());
    EXPECT_TRUE(bedButton->activeSelf());
    EXPECT_FALSE(lockerButton->activeSelf());
    FaceLocker();
    EXPECT_TRUE(lockerButton->activeSelf());
    Place({-6, 0, 2}, 0);  // nothing in sight
    Run(0.1);
    EXPECT_FALSE(bedButton->activeSelf());
    EXPECT_FALSE(lockerButton->activeSelf());
}

TEST_F(HidingTest, AChasingClownWithinSevenUnitsRefusesTheHideButton) {
    struct Case {
        float distance;
        bool shown;
    };
    // The limit is inclusive: at exactly 7 units the button is still refused, and at 7.05 it
    // shows. The player is placed again for each case because the clown's position is taken from
    // it.
    for (Case c : {Case{6.0f, false}, Case{7.0f, false}, Case{7.05f, true}}) {
        FaceBed();
        ChaseFrom(c.distance);
        Run(0.1);
        EXPECT_EQ(bedButton->activeSelf(), c.shown) << "clown at " << c.distance;
    }
    clown->evilTrigger = false;
    ChaseFrom(3);
    // ChaseFrom switches the chase on, so it must be cleared after that call. At 3 units the
    // distance alone would be well inside the limit, which leaves the chase flag as the deciding
    // condition.
    clown->evilTrigger = false;
    Run(0.1);
    EXPECT_TRUE(bedButton->activeSelf()) << "a clown that is not chasing does not stop the player hiding";
}

TEST_F(HidingTest, HidingInTheBedEndsTheChaseAndLeavingComesOutCrouched) {
    FaceBed();
    // Just outside the refusing distance, so the clown is chasing and the button is still offered.
    ChaseFrom(7.05f);
    // An ordinary patrol target; hiding should replace it with the noise point and keep 6 in
    // pointSaveInt for later.
    clown->pointInt = 6;
    Run(0.1);
    ASSERT_TRUE(bedButton->activeSelf());
    Press(bedButton);

    EXPECT_FALSE(player->activeSelf());
    EXPECT_TRUE(controller->hidden);
    EXPECT_EQ(controller->crouchId, 1);
    EXPECT_FALSE(clown->evilTrigger) << "the chase ends";
    EXPECT_EQ(clown->pointInt, Enemy::kNoisePoint);
    EXPECT_EQ(clown->pointSaveInt, 6);
    const lb::Vector3 place = bed->playerPosition->transform().position();
    // The noise point itself is moved to a spot in front of the bed, offset along z from the
    // player's hiding position, so the clown walks there instead of to its old place.
    EXPECT_LT(lb::Vector3::Distance(clown->pointsWalk[Enemy::kNoisePoint]->transform().position(),
                                    place + lb::Vector3{0, 0, BadHide::kBedNoiseForward}),
              0.01f);
    lb::SceneObject* view = scene->FindByPath("BedCamera");
    EXPECT_TRUE(view->activeSelf());
    EXPECT_NEAR(view->transform().position().y, place.y + BadHide::kCameraRise, 0.01f);
    EXPECT_TRUE(scene->FindByPath("HidingInterface")->activeSelf());
    EXPECT_FALSE(scene->FindByPath("GameInterface")->activeSelf());
    EXPECT_FALSE(exitButton->activeSelf()) << "the leave button waits for the switch";
    // Checks on both sides of the switch: about 0.1 s before its end the leave button is still
    // off, and 0.2 s later it is on.
    Run(kHideSwitchSeconds - 0.1);
    EXPECT_FALSE(exitButton->activeSelf());
    Run(0.2);
    EXPECT_TRUE(exitButton->activeSelf());

    Press(exitButton);
    EXPECT_FALSE(controller->hidden);
    EXPECT_FALSE(exitButton->activeSelf());
    // Leaving takes a switch of its own: the hidden flag drops at once, but the player object
    // stays off until that time has passed.
    EXPECT_FALSE(player->activeSelf());
    Run(kHideSwitchSeconds + 0.1);
    EXPECT_TRUE(player->activeSelf());
    EXPECT_EQ(controller->crouchId, 1) << "out from under a bed crouched";
    EXPECT_LT(lb::Vector3::Distance(player->transform().position(), place), 0.3f);
    EXPECT_FALSE(view->activeSelf());
    EXPECT_FALSE(scene->FindByPath("HidingInterface")->activeSelf());
    EXPECT_TRUE(scene->FindByPath("GameInterface")->activeSelf());
}

TEST_F(HidingTest, HidingInTheLockerWithoutAChaseLeavesThePatrolAlone) {
    FaceLocker();
    // Two different values, so that any overwrite or swap of the patrol target and the saved one
    // would show.
    clown->pointInt = 4;
    clown->pointSaveInt = 2;
    // Remembered before hiding, because without a chase the noise point must not move either.
    const lb::Vector3 noise = clown->pointsWalk[Enemy::kNoisePoint]->transform().position();
    ASSERT_TRUE(lockerButton->activeSelf());
    Press(lockerButton);
    EXPECT_FALSE(player->activeSelf());
    EXPECT_EQ(controller->crouchId, 0);
    EXPECT_EQ(clown->pointInt, 4);
    EXPECT_EQ(clown->pointSaveInt, 2);
    EXPECT_EQ(clown->pointsWalk[Enemy::kNoisePoint]->transform().position(), noise);
    EXPECT_TRUE(scene->FindByPath("LockerCamera")->activeSelf());
    EXPECT_GE(audio().PlayCount("LockerIn"), 1);

    // The leave button appears only after the switch, so pressing earlier would not test a normal
    // exit.
    Run(kHideSwitchSeconds + 0.1);
    Press(exitButton);
    Run(kHideSwitchSeconds + 0.1);
    EXPECT_TRUE(player->activeSelf());
    EXPECT_EQ(controller->crouchId, 0) << "a locker keeps the crouch state the player had";
    EXPECT_GE(audio().PlayCount("LockerOut"), 1);
}

TEST_F(HidingTest, HidingInTheLockerWhileChasedSendsTheClownBelowThePoint) {
    FaceLocker();
    // Beyond the 7-unit limit, so the locker can be entered during the chase.
    ChaseFrom(8);
    clown->pointInt = Enemy::kNoisePoint;  // already going to a noise: the saved target stays
    clown->pointSaveInt = 3;
    Run(0.1);
    Press(lockerButton);
    EXPECT_FALSE(clown->evilTrigger);
    EXPECT_EQ(clown->pointSaveInt, 3);
    const lb::Vector3 place = locker->playerPosition->transform().position();
    // For a locker the noise point goes straight down from the hiding position, whereas for the
    // bed it moves forward.
    EXPECT_LT(lb::Vector3::Distance(clown->pointsWalk[Enemy::kNoisePoint]->transform().position(),
                                    place - lb::Vector3{0, BadHide::kLockerNoiseDrop, 0}),
              0.01f);
}

// The play-bot reads the screen: in the bed the player is switched off, yet it is still playing, and
// its balloons and tickets have not gone (it once took that for a death and waited there for good).
TEST_F(HidingTest, ThePlayBotStillKnowsItselfWhileHidden) {
    FaceBed();
    // Read while the player is still visible, to have counts to compare with once its object is
    // inactive.
    const game::bot::BotView before = game::bot::BotPerception(*engine).Read();
    ASSERT_TRUE(before.playing);
    Press(bedButton);
    Run(1.0);
    // Confirms the premise: the checks below mean something only if the player object is really
    // off.
    ASSERT_FALSE(player->activeSelf());
    const game::bot::BotView hidden = game::bot::BotPerception(*engine).Read();
    EXPECT_TRUE(hidden.playing);
    EXPECT_TRUE(hidden.hidden);
    EXPECT_EQ(hidden.balloons, before.balloons);
    EXPECT_EQ(hidden.tickets, before.tickets);
}

}  // namespace
