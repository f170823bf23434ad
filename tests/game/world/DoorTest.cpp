// Doors on small scenes: the open state, distance culling, the clown hearing a swing, the locker
// check, the metal door, lock models and the clown's locker trigger.
#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemy/Enemy.h"
#include "game/flow/LoadDifficulty.h"
#include "game/player/MobileFirstPersonController.h"
#include "game/player/PosMarker.h"
#include "game/prefabs/DoorPrefabs.h"
#include "game/world/ButtonDoor.h"
#include "game/world/CheckerMetalDoor.h"
#include "game/world/ClownTriggerHiddenDoor.h"
#include "game/world/Door.h"
#include "game/world/HackDoor.h"
#include "game/world/LockObjectDestroyer.h"
#include "support/GameFixture.h"

using namespace game;

namespace {

// A door at the origin, a player stand-in (its controller only holds `hidden` and the pose point),
// and a clown with its sixteen waypoints that neither walks nor looks.
class DoorTest : public lbtest::GameTest {
protected:
    // Makes the player, the clown and the difficulty first and gathers them into links last,
    // because every door built later is wired through links. Controller and clown are both
    // disabled, so positions change only when a test sets them.
    void SetUp() override {
        GameTest::SetUp();
        SceneObject* playerObj = Make("Player");
        playerObj->SetTag("Player");
        controller = playerObj->AddComponent<MobileFirstPersonController>();
        controller->SetEnabled(false);
        marker = playerObj->AddComponent<PosMarker>();
        marker->controller = controller;
        // Two pose points: pos1 at the player's own position and pos2 half a unit lower. Tests
        // tell by them whether a noise was placed for a standing or a crouched player.
        marker->pos1 = Make("pos1", playerObj);
        marker->pos2 = Make("pos2", playerObj);
        marker->pos2->transform().SetLocalPosition({0, -0.5f, 0});
        marker->playerPose = marker->pos1;
        PlayerAt({0, 0, -2});

        SceneObject* clownObj = Make("Clown");
        clownObj->SetTag("Clown");
        clown = clownObj->AddComponent<Enemy>();
        // Noises go to waypoint 13, so the list has to reach at least that far.
        for (int i = 0; i < 16; ++i) clown->pointsWalk.push_back(Make("Waypoint" + std::to_string(i)));
        // Differs from 13 and from the saved value 0 used below, so a changed target and a saved
        // one can both be recognised.
        clown->pointInt = 4;
        clown->SetEnabled(false);  // it only listens here: its own walking is tested with the clown
        // Farther off than the noise distance of 10 set below, so a swing goes unheard unless a
        // test brings the clown closer.
        ClownAt({0, 0, 20});

        difficulty = Make("LoadDifficulty")->AddComponent<LoadDifficulty>();
        difficulty->doorNoiseDistance = 10;
        links = {controller, clown, difficulty};
    }

    DoorHandles Door_(DoorKind kind = DoorKind::Plain) {
        DoorSetup setup;
        setup.name = "Door";
        setup.kind = kind;
        return BuildDoor(*scene, setup, links);
    }
    void PlayerAt(Vector3 p) { controller->transform().SetPosition(p); }
    void ClownAt(Vector3 p) { clown->transform().SetPosition(p); }
    // Presses a fresh button wired straight to the door, leaving out the aim and the UI. Unlike a
    // bare DoorStatus call, this is the player's way of swinging, the one that the clown can hear.
    void Swing(Door& d) {
        auto* b = Make("DoorButton")->AddComponent<ButtonDoor>();
        b->doorScr = &d;
        b->OnPointerDown({});
    }
    Vector3 NoisePoint() const { return clown->pointsWalk[13]->transform().position(); }
    RecordingAudioBackend& audio() { return *AudioSystem::Of(*engine).recording(); }
    // Angles are read back in [0, 360), so a leaf swung to -95 comes out as 265. Taking 360 off
    // anything above 180 gives 265 - 360 = -95 again, which can be compared directly.
    float HingeYaw(const DoorHandles& h) {
        float y = h.hinge->transform().localEulerAngles().y;
        return y > 180 ? y - 360 : y;
    }

    MobileFirstPersonController* controller = nullptr;
    PosMarker* marker = nullptr;
    Enemy* clown = nullptr;
    LoadDifficulty* difficulty = nullptr;
    DoorLinks links;
};

TEST_F(DoorTest, TheDoorButtonOpensThenShutsWithSoundAndAnimation) {
    DoorHandles h = Door_();
    Frames(2);
    Swing(*h.door);
    EXPECT_EQ(h.door->doorStay, 1);
    EXPECT_TRUE(h.animator->GetBool("Open"));
    EXPECT_EQ(audio().PlayCount("DoorOpen"), 1u);
    // State, animator flag and sound are checked at once after the press, but the hinge needs this
    // second to finish its swing.
    Seconds(1.0);
    EXPECT_NEAR(HingeYaw(h), -95, 0.5) << "the leaf has swung";

    Swing(*h.door);  // 1 + 1 = 2 is turned into 0
    EXPECT_EQ(h.door->doorStay, 0);
    EXPECT_FALSE(h.animator->GetBool("Open"));
    EXPECT_EQ(audio().PlayCount("DoorClose"), 1u);
    Seconds(1.0);
    EXPECT_NEAR(HingeYaw(h), 0, 0.5);

    h.door->doorStay = 7;  // any value but 1 shuts
    // Called directly with no button, so nothing is added to the 7 first. The value is brought
    // back to 0 and the shutting sound plays a second time.
    h.door->DoorStatus();
    EXPECT_EQ(h.door->doorStay, 0);
    EXPECT_EQ(audio().PlayCount("DoorClose"), 2u);
}

TEST_F(DoorTest, FarDoorsNeitherAnimateNorSoundButKeepTheirState) {
    DoorHandles h = Door_();
    const Vector3 leaf = h.leaf->transform().position();
    // The limit belongs to the near side: at exactly 25 animator and audio are on, and a hundredth
    // farther both are off.
    for (float d : {25.0f, 25.01f}) {
        PlayerAt({leaf.x, leaf.y, leaf.z - d});
        Frames(1);
        const bool near = d <= 25.0f;
        EXPECT_FLOAT_EQ(h.door->Distance(), d);
        EXPECT_EQ(h.animator->enabled(), near) << d;
        EXPECT_EQ(h.audio->enabled(), near) << d;
    }
    // The loop has left the player at 25.01, so this swing happens out of range: the state changes
    // to 1 while sound and movement are held back.
    Swing(*h.door);
    EXPECT_EQ(h.door->doorStay, 1);
    EXPECT_EQ(audio().PlayCount("DoorOpen"), 0u) << "out of earshot";
    Seconds(1.0);
    EXPECT_NEAR(HingeYaw(h), 0, 0.01) << "its animator is off";

    // No second swing is made. Coming near only switches the animator on again, and it then acts
    // on the flag set while it was off.
    PlayerAt({0, 0, -3});
    Seconds(1.0);
    EXPECT_NEAR(HingeYaw(h), -95, 0.5) << "the kept \"Open\" takes effect when the player comes near";
}

TEST_F(DoorTest, TheClownHearsASwingOnlyWithinTheDoorNoiseDistance) {
    struct Case {
        const char* label;
        float clownDistance;
        bool noisy;
        bool heard;
    } cases[] = {
        {"exactly at the distance", 10, true, true},
        {"one unit farther", 11, true, false},
        {"near, but a quiet door", 2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        DoorHandles h = Door_();
        h.door->isNoize = c.noisy;
        // The clown outlives each round while the door does not, so its target and saved target
        // are put back before every case.
        clown->pointInt = 4;
        clown->pointSaveInt = 0;
        // Moves the noise waypoint somewhere no player stands, so finding it at pos1 later proves
        // that this swing put it there.
        clown->pointsWalk[13]->transform().SetPosition({50, 0, 50});
        const Vector3 leaf = h.leaf->transform().position();
        // Measured from the leaf and not from the door's root, so the case's number is the very
        // distance from leaf to clown.
        ClownAt({leaf.x + c.clownDistance, leaf.y, leaf.z});
        Swing(*h.door);
        EXPECT_EQ(clown->pointInt, c.heard ? 13 : 4);
        // A heard noise first stores the patrol target 4 and then sends the clown to 13. An
        // unheard one leaves both values alone.
        EXPECT_EQ(clown->pointSaveInt, c.heard ? 4 : 0);
        if (c.heard) {
            EXPECT_EQ(NoisePoint(), marker->pos1->transform().position()) << "where the player stands";
            EXPECT_EQ(h.door->PlayerPos().Get(), marker->pos1.Get());
        }
        // Removes the door and runs a frame so that the next case does not build its own on top of
        // it.
        engine->Destroy(h.root);
        Frames(1);
    }
}

TEST_F(DoorTest, TheClownsOwnSwingsAreSilentAndASecondNoiseKeepsTheSavedTarget) {
    DoorHandles h = Door_();
    ClownAt({3, 0, 0});
    // Sets the state and applies it without a button. The clown stands well within the noise
    // distance, yet its target must stay at 4, or it would chase its own noise.
    h.door->doorStay = 1;  // as the clown's door ray does
    h.door->DoorStatus();
    EXPECT_EQ(clown->pointInt, 4);

    controller->crouchId = 1;
    // The door is open at this point, so this swing shuts it: shutting is heard just as opening
    // is.
    Swing(*h.door);
    EXPECT_EQ(clown->pointInt, 13);
    EXPECT_EQ(NoisePoint(), marker->pos2->transform().position()) << "a crouched player is heard at the low point";
    Swing(*h.door);
    // At the second noise the current target is already 13. Saving that would overwrite the 4, and
    // the clown would have no patrol point to return to.
    EXPECT_EQ(clown->pointSaveInt, 4) << "the patrol target saved before the first noise";
}

TEST_F(DoorTest, ShuttingAHiddenLockerDoorLosesTheClownFromFourUnits) {
    struct Case {
        const char* label;
        bool locker;
        bool hidden;
        float clownDistance;
        // Four units is the first distance at which the chase is lost. The last two rows keep the
        // clown at 10, where a hidden player in a locker would shake it off, so only the flag set
        // to false can keep the chase going.
        bool chaseGoesOn;
    } cases[] = {
        {"3.9 units away", true, true, 3.9f, true},
        {"4.0 units away", true, true, 4.0f, false},
        {"not hidden", true, false, 10, true},
        {"an ordinary door", false, true, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        DoorHandles h = Door_();
        h.door->isHiddenLockerDoor = c.locker;
        controller->hidden = c.hidden;
        PlayerAt({0, 0, 0});
        ClownAt({0, 0, -c.clownDistance});
        // Set anew in every round, since the case before may have cleared it.
        clown->evilTrigger = true;
        h.door->doorStay = 1;
        h.door->DoorStatus();
        EXPECT_TRUE(clown->evilTrigger) << "opening never loses it";
        // The same door is now shut through the same call. Hiding only works on this half, so the
        // check between the two keeps opening from counting as well.
        h.door->doorStay = 0;
        h.door->DoorStatus();
        EXPECT_EQ(clown->evilTrigger, c.chaseGoesOn);
        engine->Destroy(h.root);
        Frames(1);
    }
}

TEST_F(DoorTest, LockModelsVanishOnceTheirDoorIsUnlockedByAnyone) {
    DoorHandles h = Door_(DoorKind::OldReshetka);
    ASSERT_NE(h.lock, nullptr);
    // A Ref to the object, since the test has to ask after it once it has been destroyed.
    Ref<SceneObject> lock = &h.lock->object();
    Frames(3);
    EXPECT_TRUE(lock.IsLive()) << "locked";
    // Written straight to the door with no key or button, so the lock has to watch the door's
    // state and cannot depend on being told.
    h.door->isOpened = true;  // as a padlock or a code panel does
    Frames(1);
    EXPECT_FALSE(lock.IsLive());
    EXPECT_FALSE(Door_(DoorKind::Plain).lock) << "an unlocked kind has no lock to show";
}

TEST_F(DoorTest, TheMetalDoorWatcherFollowsTheDoorAndStopsTheBashing) {
    MetalDoorHandles m = BuildMetalDoor(*scene, "MetalDoor", {}, 0, links);
    // Set while the door is shut. The first frame must leave it alone and only the frame after the
    // swing may clear it.
    clown->hackActive = true;
    Frames(1);
    EXPECT_TRUE(m.checker->activeSelf());
    EXPECT_TRUE(m.checker->CompareTag("MetalDoorClose"));
    EXPECT_FALSE(m.obstacle->enabled());
    EXPECT_TRUE(clown->hackActive) << "a shut door does not stop the bashing";

    Swing(*m.door.door);
    // The watcher compares on each frame, so its checker and obstacle change only once a frame has
    // run after the swing.
    Frames(1);
    EXPECT_FALSE(m.checker->activeSelf());
    EXPECT_TRUE(m.obstacle->enabled());
    EXPECT_FALSE(clown->hackActive);

    // Shutting has to bring the checker back and switch the obstacle off, so the pair follows the
    // door both ways.
    Swing(*m.door.door);
    Frames(1);
    EXPECT_TRUE(m.checker->activeSelf());
    EXPECT_FALSE(m.obstacle->enabled());
}

TEST_F(DoorTest, BreakingTheMetalDoorOpensItForGood) {
    MetalDoorHandles m = BuildMetalDoor(*scene, "MetalDoor", {}, 0, links);
    Frames(1);
    PlayerAt({0, 0, -40});  // too far to hear or see: the break still animates the leaf
    // Lets the distance check switch the animator off, which the next line confirms. Otherwise the
    // swing at the end would prove nothing about a far player.
    Frames(1);
    ASSERT_FALSE(m.door.animator->enabled());
    // These objects are about to be destroyed, so they are followed through Refs; the raw pointers
    // in the handles must not be used for them afterwards.
    Ref<Door> door = m.door.door;
    Ref<SceneObject> checker = m.checker, aiChecker = m.aiChecker;
    Ref<CheckerMetalDoor> watcher = m.watcher;
    Ref<HackDoor> hack = m.hackDoor;
    m.hackDoor->Hack();
    // Checked before any frame has run: the obstacle, the animator flag and the tags on both sides
    // change inside Hack itself, while the removals below show after the next frame.
    EXPECT_TRUE(m.obstacle->enabled());
    EXPECT_TRUE(m.door.animator->GetBool("Open"));
    EXPECT_TRUE(m.door.leaf->CompareTag("CrackDoor"));
    EXPECT_TRUE(m.backSide->CompareTag("CrackDoor"));
    Frames(1);
    EXPECT_FALSE(door.IsLive());
    EXPECT_FALSE(watcher.IsLive());
    EXPECT_FALSE(hack.IsLive());
    EXPECT_FALSE(aiChecker.IsLive());
    EXPECT_FALSE(checker.IsLive()) << "it goes with its holder, so the clown no longer takes it for a shut door";
    EXPECT_EQ(m.door.leaf->GetComponent<Door>(), nullptr);
    Seconds(1.0);
    // The watcher would switch the obstacle off for a shut door. It is gone by now, so the value
    // set by Hack stays.
    EXPECT_TRUE(m.obstacle->enabled()) << "nothing switches it off again";
    EXPECT_NEAR(HingeYaw(m.door), -95, 0.5) << "it swung open although the player is far away";
}

// The clown carries a kinematic body, so it sets off trigger volumes.
TEST_F(DoorTest, TheClownOpensTheLockerItWalksInto) {
    LockerHandles l = BuildHiddenLocker(*scene, "Locker", {}, 0, links);
    l.door.door->isOpened = false;  // locked or not, the clown opens it
    auto* body = clown->object().AddComponent<Rigidbody>();
    body->isKinematic = true;
    clown->object().AddComponent<CapsuleCollider>();
    // Has a kinematic body and a collider like the clown's, so physics alone cannot explain why
    // the locker ignores it.
    SceneObject* visitor = Make("Visitor");
    visitor->AddComponent<Rigidbody>()->isKinematic = true;
    visitor->AddComponent<SphereCollider>();

    visitor->transform().SetPosition({0, 1, 0});
    Seconds(0.2);
    EXPECT_EQ(l.door.door->doorStay, 0) << "only the clown opens it";

    // Switched off before the clown arrives, so the clown is already inside the volume when the
    // next check runs.
    l.door.leaf->GetComponent<BoxCollider>()->SetEnabled(false);
    ClownAt({0, 0.5f, 0.2f});
    Seconds(0.2);
    EXPECT_EQ(l.door.door->doorStay, 0) << "not while the door's box collider is off";

    // The clown does not move again. The door opens although the clown came in earlier, so the
    // trigger has to act while it stays inside and not just at the moment of entry.
    l.door.leaf->GetComponent<BoxCollider>()->SetEnabled(true);
    Seconds(0.2);
    EXPECT_EQ(l.door.door->doorStay, 1);
    EXPECT_TRUE(l.door.animator->GetBool("Open"));
}

}  // namespace
