/*
 * Drives the player of the test room with a scripted joystick and touchpad and checks the results:
 * recorded clips, body and camera poses, animator values, crouch state and the roof and hiding
 * flags. A typical test stands the player somewhere with Place, sets the stick or pad, runs fixed
 * 0.02 s frames and then reads the controller's fields or the audio recording. The recording grows
 * until it is cleared, so counts cover everything since the last Clear. The two tests at the end
 * build a controller by hand with only some of its references set.
 */
#include <cmath>

#include "PlayerTestSupport.h"
#include "game/framework/Layers.h"

using namespace game;
using lb::Vector3;

namespace {


class FirstPersonControllerTest : public lbtest::PlayerRoomTest {};

TEST_F(FirstPersonControllerTest, FootstepSetFollowsTheFloorTag) {
    struct Case {
        const char* spot;
        const char* clipPrefix;
    };
    // The Bed row follows Water on purpose of order: a controller that merely kept its previous
    // set would still play water clips there, so concrete has to be chosen for that patch itself.
    const Case cases[] = {
        {"Concrete", "FootstepConcrete"}, {"Wood", "FootstepWood"}, {"Metal", "FootstepMetal"},
        {"Water", "FootstepWater"},       {"Bed", "FootstepConcrete"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clipPrefix);
        // Drops the steps of the previous patch, which carry another prefix and would fail the
        // check below.
        audio().Clear();
        // facing the south wall, so that the steps go on while the player stays on the patch
        Place({Spot(c.spot).x, 0, -3}, 180);
        stick->SetDirection(0, 1);
        Run(1.0);
        auto steps = Steps();
        ASSERT_GE(steps.size(), 2u);
        for (const auto& s : steps) {
            // rfind with position 0 tests for a prefix, so whichever numbered clip of the set is
            // drawn will do.
            EXPECT_EQ(s.clipName.rfind(c.clipPrefix, 0), 0u) << s.clipName;
            EXPECT_EQ(s.sourcePath, "Player/Footsteps");
        }
        EXPECT_LT(player->transform().position().z, -2.5f) << "the wall should hold the player on the patch";
    }
}

TEST_F(FirstPersonControllerTest, StepIntervalFollowsPaceClass) {
    struct Case {
        float deflection;
        bool crouched;
        float interval;  // 0: silent
    };
    // The rows bracket the limits between pace classes. Standing, silence ends between 0.1 and
    // 0.15, and the interval drops to 0.5 between 0.3 and 0.4 and to 0.35 by 0.7. Crouched, 0.2 is
    // still silent although it is audible when standing, and even 0.9 gets no shorter than 0.6.
    const Case cases[] = {
        {0.1f, false, 0},    {0.15f, false, 0.8f}, {0.3f, false, 0.8f}, {0.4f, false, 0.5f}, {0.7f, false, 0.35f},
        {1.0f, false, 0.35f}, {0.2f, true, 0},      {0.3f, true, 0.8f},  {0.5f, true, 0.8f},  {0.9f, true, 0.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "deflection " << c.deflection << (c.crouched ? " crouched" : " standing"));
        Place({Spot("Concrete").x, 0, -3}, 180);
        controller->crouchId = c.crouched ? 1 : 0;
        controller->timerSound = 0;
        stick->SetDirection(c.deflection, 0);  // sideways counts as much as forward
        // Lets the new pose and deflection take hold first. The recording and the timer are then
        // reset together, so the two steps measured below both belong to this case. At the longest
        // interval, 0.8 s, the 2 s run still has room for them.
        Run(0.2);
        audio().Clear();
        controller->timerSound = 0;
        Run(2.0);
        auto steps = Steps();
        if (c.interval == 0) {
            EXPECT_TRUE(steps.empty());
            continue;
        }
        ASSERT_GE(steps.size(), 2u);
        // For an interval of 0.35 and frames of 0.02 s the accepted gap runs from 0.3499 to 0.3901
        // s.
        double gap = steps[1].gameTime - steps[0].gameTime;
        // the timer is checked before it counts down, so a step comes one frame after it runs out
        EXPECT_GE(gap, c.interval - 1e-4);
        EXPECT_LE(gap, c.interval + 2 * kDt + 1e-4);
    }
}

TEST_F(FirstPersonControllerTest, UntaggedFloorFreezesTheTimerAndOtherTagsKeepThePreviousSet) {
    Place({Spot("Concrete").x, 0, -3}, 180);
    stick->SetDirection(0, 1);
    Run(0.1);
    // The first step comes at once, and the shortest interval, 0.35 s, is longer than this 0.1 s
    // run, so exactly one is recorded and the timer is left part-way through its count.
    ASSERT_EQ(Steps().size(), 1u);
    const float frozen = controller->timerSound;

    // Place switches the player off and on again, so the comparison below also requires that this
    // leaves the timer untouched.
    Place({Spot("Untagged").x, 0, -3}, 180);
    Run(2.0);
    EXPECT_EQ(Steps().size(), 1u) << "nothing new plays on an untagged floor";
    EXPECT_FLOAT_EQ(controller->timerSound, frozen);

    // an unlisted tag: the source is stopped every frame, but the timer runs on with concrete
    scene->Find("Room/Floors/FloorUntagged/Box")->SetTag("Polka");
    Run(2.0);
    auto steps = Steps();
    // The recording has not been cleared in this test: one of these steps is from the concrete
    // patch at the start, so at least two are new.
    ASSERT_GE(steps.size(), 3u);
    EXPECT_EQ(steps.back().clipName.rfind("FootstepConcrete", 0), 0u);
    EXPECT_FALSE(controller->footstepsAudioSource->isPlaying()) << "the step was stopped by the next frame";
}

TEST_F(FirstPersonControllerTest, UnlistedFloorBeforeAnySetPlaysNothing) {
    // The tag is changed and the player moved before the test runs its first frame, so no listed
    // floor has had a chance to select a set. Walking must then be silent without counting as a
    // failure.
    scene->Find("Room/Floors/FloorUntagged/Box")->SetTag("Polka");
    Place({Spot("Untagged").x, 0, -3}, 180);
    stick->SetDirection(0, 1);
    Run(1.0);
    EXPECT_TRUE(Steps().empty());
    EXPECT_EQ(engine->failureCount(), 0u);
}

TEST_F(FirstPersonControllerTest, PullingBackSlowsFromTheNextFrame) {
    struct Case {
        bool crouched;
        float before, after;
    };
    // The frame in which the stick is first pulled back still moves at the faster speed. Standing,
    // that is 7.39 * 0.02 = 0.148 units and then 5.45 * 0.02 = 0.109. Crouched, the two steps are
    // 0.037 and 0.030, still further apart than the 0.001 tolerance.
    for (const Case& c : {Case{false, 7.39f, 5.45f}, Case{true, 1.85f, 1.5f}}) {
        SCOPED_TRACE(c.crouched ? "crouched" : "standing");
        Place(Spot("Concrete"));
        controller->crouchId = c.crouched ? 1 : 0;
        // Without this the second case would start with the stick still held back from the first,
        // and its faster first frame would be lost in the settling time.
        stick->Release();
        Run(0.3);  // settle: the crouched capsule drops to the floor
        float z0 = player->transform().position().z;
        stick->SetDirection(0, -1);
        Frames(1, kDt);
        float z1 = player->transform().position().z;
        Frames(1, kDt);
        float z2 = player->transform().position().z;
        // The player faces +z at yaw 0, so walking backwards lowers z and the differences are
        // positive.
        EXPECT_NEAR(z0 - z1, c.before * kDt, 1e-3);
        EXPECT_NEAR(z1 - z2, c.after * kDt, 1e-3);
    }
}

TEST_F(FirstPersonControllerTest, LookTurnsTheBodyAndPitchStaysInsideTheLimits) {
    Place(Spot("Concrete"));
    controller->cameraSensetivity = 2;
    pad->SetDrag(10, 0);
    Frames(1, kDt);
    EXPECT_FLOAT_EQ(pad->sensitivity, 2);
    // A drag of 10 times the sensitivity of 2 turns the body by 20 degrees within one frame.
    EXPECT_NEAR(player->transform().eulerAngles().y, 20, 1e-3);

    Transform& cam = controller->mainCamera->transform();
    pad->SetDrag(0, 500);  // a long upward swipe
    Frames(1, kDt);
    EXPECT_FLOAT_EQ(controller->xRotation, controller->minCamZoneY);
    // The y of a unit forward vector is the sine of the pitch, so 0.9 means looking up by more
    // than about 64 degrees.
    EXPECT_GT(cam.forward().y, 0.9f) << "negative pitch looks up";

    // Several downward swipes carry the pitch from one limit to the other. The limit is checked
    // after each frame, so an overshoot that is corrected later would also fail.
    for (int i = 0; i < 5; ++i) {
        pad->SetDrag(0, -300);
        Frames(1, kDt);
        EXPECT_LE(controller->xRotation, controller->maxCamZoneY);
    }
    EXPECT_FLOAT_EQ(controller->xRotation, controller->maxCamZoneY);
    EXPECT_LT(cam.forward().y, -0.9f);
    EXPECT_NEAR(cam.localEulerAngles().y, 0, 1e-3) << "the camera carries pitch only";
}

TEST_F(FirstPersonControllerTest, LandingSoundOnlyAfterALongFall) {
    struct Case {
        const char* ledge;
        size_t landings;
    };
    // The two ledges lie on either side of the fall length that triggers the sound. The height and
    // grounded checks below show that the player really came down, so a count of 0 cannot come
    // from staying on the ledge.
    for (const Case& c : {Case{"LowLedge", 0}, Case{"HighLedge", 1}}) {
        SCOPED_TRACE(c.ledge);
        audio().Clear();
        Place(Spot(c.ledge), 180);  // facing the ledge's edge
        stick->SetDirection(0, 1);
        Run(0.5);
        // The first half second walks the player off the edge; the second lets the fall finish
        // without walking on.
        stick->Release();
        Run(0.5);
        EXPECT_NEAR(player->transform().position().y, PlayerPoints::StandingCentre, 0.1f) << "landed on the floor";
        EXPECT_TRUE(controller->isGrounded);
        EXPECT_EQ(audio().PlayCount("PlayerLanding"), c.landings);
    }
}

TEST_F(FirstPersonControllerTest, CameraAnimFollowsTheJoystick) {
    struct Case {
        float x, y;
        int crouch;
        int expected;
    };
    // Forward and backward count alike: a push of 0.2 already gives 1, and 0.7 gives 2. Sideways,
    // 0.5 still gives 0 while 0.8 gives 2. Crouching caps the value at 1, even at 0.9.
    const Case cases[] = {
        {0, 0, 0, 0},      {0, 0.5f, 0, 1},  {0.5f, 0, 0, 0}, {0, -0.2f, 0, 1}, {0, 0.7f, 0, 2},
        {-0.8f, 0, 0, 2},  {0, -0.9f, 0, 2}, {0, 0.9f, 1, 1}, {0, 0.3f, 1, 1},  {0, 0, 1, 0},
    };
    lb::Animator* anim = controller->animator.Get();
    ASSERT_NE(anim, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " crouch " << c.crouch);
        Place(Spot("Concrete"));
        controller->crouchId = c.crouch;
        stick->SetDirection(c.x, c.y);
        Frames(1, kDt);
        EXPECT_EQ(anim->GetInteger("CameraAnim"), c.expected);
    }
    // the bob itself: running moves the camera
    Place({Spot("Concrete").x, 0, -3}, 180);
    controller->crouchId = 0;
    stick->SetDirection(0, 1);
    float lowest = 1e9f;
    // The camera hangs under a parent that the animation moves, so the dip shows in the parent's
    // local height. The minimum over 30 frames (0.6 s) is kept because a single sample could fall
    // on a high point of the swing.
    for (int i = 0; i < 30; ++i) {
        Frames(1, kDt);
        lowest = std::min(lowest, controller->mainCamera->transform().parent()->localPosition().y);
    }
    EXPECT_EQ(anim->currentStateName(), "Run");
    EXPECT_LT(lowest, PlayerPoints::CameraHeight - 0.03f);
}

// crouchId runs through 0, 1, 2 and back to 0. The first press sets 1 and it stays there; the
// second sets 2, a request that the controller uses up in its next pass. The capsule height,
// button sprite and sounds are checked once each pose has had 0.3 s to settle.
TEST_F(FirstPersonControllerTest, CrouchButtonTogglesAndPlaysItsSounds) {
    Place(Spot("Concrete"));
    Run(0.1);
    auto* ui = &lb::UISystem::Of(*engine);
    auto* image = controller->imageCrouch.Get();

    ui->PressNamed("ButtonCrouch");
    Run(0.3);
    EXPECT_EQ(controller->crouchId, 1);
    EXPECT_FLOAT_EQ(controller->control->height, MobileFirstPersonController::kCrouchHeight);
    EXPECT_EQ(image->sprite, "CrouchDown");
    EXPECT_EQ(audio().PlayCount("CrouchDown"), 1u);
    // a capsule shorter than its width is a ball of its radius
    EXPECT_NEAR(player->transform().position().y, controller->control->radius, 0.05f) << "the short capsule rests on the floor";
    EXPECT_TRUE(controller->isGrounded);
    EXPECT_EQ(audio().PlayCount("PlayerLanding"), 0u) << "dropping into a crouch is no fall";

    ui->PressNamed("ButtonCrouch");
    Frames(1, kDt);  // handled after this frame's controller pass: 2 stands up in the next one
    EXPECT_EQ(controller->crouchId, 2);
    Frames(1, kDt);
    EXPECT_EQ(controller->crouchId, 0);
    Run(0.3);
    EXPECT_FLOAT_EQ(controller->control->height, MobileFirstPersonController::kStandHeight);
    EXPECT_EQ(image->sprite, "CrouchStand");
    EXPECT_EQ(audio().PlayCount("CrouchUp"), 1u);
    EXPECT_NEAR(player->transform().position().y, 0.93f, 0.05f) << "standing up pushed the capsule out of the floor";
    EXPECT_TRUE(controller->isGrounded);
}

TEST_F(FirstPersonControllerTest, LowRoofHidesTheCrouchButtonUntilThePlayerIsOut) {
    lb::SceneObject* button = controller->buttonCrouch.Get();
    // standing, the soffit blocks the way
    Place(Spot("BeforeRoof"));
    stick->SetDirection(0, 1);
    Run(1.0);
    // One second of walking at full deflection would go well past z = 6 on open floor, so stopping
    // short of it shows that the standing capsule was blocked.
    EXPECT_LT(player->transform().position().z, 6.0f - 0.3f);
    EXPECT_TRUE(button->activeSelf());

    // crouched, the player walks in and loses the button
    controller->crouchId = 1;
    Run(1.5);
    EXPECT_GT(player->transform().position().z, 7.0f);
    EXPECT_TRUE(controller->isRoof);
    EXPECT_FALSE(button->activeSelf());
    EXPECT_EQ(controller->crouchId, 1);

    // back out: the button returns
    stick->SetDirection(0, -1);
    // Backing away crouched is slow: at 1.5 units per second, 3.5 s covers about 5.2 units, enough
    // to get from beyond z = 7 to below 5. Leaving the roof gives the button back but does not
    // stand the player up.
    Run(3.5);
    EXPECT_LT(player->transform().position().z, 5.0f);
    EXPECT_FALSE(controller->isRoof);
    EXPECT_TRUE(button->activeSelf());
    EXPECT_EQ(controller->crouchId, 1);
}

TEST_F(FirstPersonControllerTest, HiddenWhileTheFeetAreInAHidingZone) {
    Place(Spot("HidingZone"));
    Frames(2, kDt);
    EXPECT_TRUE(controller->hidden);
    // Place moves the player while it is inactive, so the flag has to clear without the player
    // walking across the zone's edge.
    Place(Spot("Concrete"));
    Frames(2, kDt);
    EXPECT_FALSE(controller->hidden);
}

TEST_F(FirstPersonControllerTest, RoomRunsWithoutWarnings) {
    stick->SetDirection(0.3f, 0.8f);
    pad->SetDrag(5, 2);
    Run(2.0);
    EXPECT_EQ(engine->failureCount(), 0u);
    for (const auto& e : log().Entries()) {
        // the framework's start-up scan reports probe classes of other suites; not this scene's business
        if (e.message.find("MonoCache") != std::string::npos) continue;
        EXPECT_LT(e.level, lb::LogLevel::Warning) << e.message;
    }
    // These objects are looked up by their full path, so renaming one or moving it to another
    // parent fails here.
    for (const char* name : {"Player/CameraBob/Main Camera/PointRay", "Player/pos1", "Player/pos2",
                             "GameInterface/Joystick", "GameInterface/Touchpad", "GameInterface/Crosshair",
                             "GameInterface/Prompt", "GameInterface/ButtonInteract", "GameInterface/ButtonDrop",
                             "GameInterface/HandLeftImage", "GameInterface/HandRightImage", "GameInterface/HintButton",
                             "GameInterface/ButtonShoot", "GameInterface/ButtonDoor"})
        EXPECT_NE(scene->FindByPath(name), nullptr) << name;
    EXPECT_TRUE(player->CompareTag("Player"));
    EXPECT_TRUE(controller->mainCamera->CompareTag("MainCamera"));
}

// A controller missing its scene references: each gap is named once and the rest still works.
class BareControllerTest : public lbtest::GameTest {};

TEST_F(BareControllerTest, MissingReferencesAreReportedOnceAndSkipped) {
    lb::SceneObject* floor = Make("Floor");
    floor->transform().SetPosition({0, -0.25f, 0});
    // A box 0.5 high centred at -0.25 has its top at y = 0, and it reaches 10 units each way, room
    // enough for the walk to pass z = 5.
    floor->AddComponent<lb::BoxCollider>()->size = {20, 0.5f, 20};
    floor->SetTag("Concrete");

    lb::SceneObject* stickObj = Make("Stick");
    auto* stick = stickObj->AddComponent<lb::Joystick>();
    lb::SceneObject* p = Make("Walker");
    // The walker stays inactive until its fields are assigned, so the controller does not start up
    // half wired. Only the four references named below are meant to be reported.
    p->SetActive(false);
    p->SetLayer(Layers::Player);
    p->transform().SetPosition({0, 1, 0});
    p->AddComponent<lb::CharacterController>();
    auto* source = p->AddComponent<lb::AudioSource>();
    source->playOnAwake = false;
    auto* c = p->AddComponent<MobileFirstPersonController>();
    c->control = p->GetComponent<lb::CharacterController>();
    c->joystick = stick;
    c->footstepsAudioSource = source;
    c->concreteSound = {lb::AudioClip::Silence("OnlyStep", 0.1f)};
    p->SetActive(true);

    stick->SetDirection(0, 1);
    // One second is 50 frames, so a warning repeated every frame would show up as about 50 lines
    // instead of one.
    Seconds(1.0, 0.02);
    EXPECT_EQ(engine->failureCount(), 0u);
    EXPECT_GT(p->transform().position().z, 5.0f) << "still walks";
    for (const char* field : {"mainCamera", "playerBody", "groundChecker", "roofChecker"}) {
        const std::string text = std::string(field) + " is not set";
        size_t lines = 0;
        for (const auto& e : log().Entries())
            if (e.level == lb::LogLevel::Warning && e.message.find(text) != std::string::npos) ++lines;
        EXPECT_EQ(lines, 1u) << field;
    }
}

TEST_F(BareControllerTest, ShortFootstepSetDrawsFromWhatItHas) {
    lb::SceneObject* floor = Make("Floor");
    floor->transform().SetPosition({0, -0.25f, 0});
    floor->AddComponent<lb::BoxCollider>()->size = {20, 0.5f, 20};
    floor->SetTag("Wood");
    lb::SceneObject* feet = Make("Feet");
    auto* stick = Make("Stick")->AddComponent<lb::Joystick>();
    lb::SceneObject* p = Make("Walker");
    p->SetActive(false);
    p->transform().SetPosition({0, 0.5f, 0});
    feet->SetParent(p);
    // The parent's centre is at y = 0.5, so this puts the feet at y = 0, right on the top of the
    // floor box. The parent is set first because the offset is relative to it.
    feet->transform().SetLocalPosition({0, -0.5f, 0});
    auto* source = p->AddComponent<lb::AudioSource>();
    source->playOnAwake = false;
    auto* c = p->AddComponent<MobileFirstPersonController>();
    c->joystick = stick;
    c->groundChecker = feet;
    c->footstepsAudioSource = source;
    c->woodSound = {lb::AudioClip::Silence("OnlyStep", 0.05f)};
    p->SetActive(true);

    stick->SetDirection(0, 1);
    Seconds(2.0, 0.02);
    EXPECT_EQ(engine->failureCount(), 0u);
    // At full deflection the interval is 0.35 s plus at most two frames, 0.39 s. Steps at 0, 0.39,
    // 0.78, 1.17 and 1.56 s already make five within the 2 s.
    EXPECT_GE(lb::AudioSystem::Of(*engine).recording()->PlayCount("OnlyStep"), 5u);
    EXPECT_TRUE(Logged("has 1 clip(s) instead of 3", lb::LogLevel::Warning));
}

}  // namespace
