/*
 * Tests the two animation players by running frames and reading back state names, poses and event
 * counts. AnimatorTest drives a state machine parsed from JSON, in which parameters lead to
 * transitions, states play clips, and clips move a child object and call a method by name.
 * OneClipTest drives the simpler component that plays a single clip built in code. Parameters are
 * set first and a frame is run afterwards, because transitions are taken during frames. Log
 * messages are part of what is checked, so their wording matters here.
 */
#include "engine/animation/Animator.h"

#include "support/EngineFixture.h"

using namespace lb;

namespace {

// Counts the clip events it receives.
class AnimEventProbe : public Component {
public:
    int opened = 0;
    void Opened() { ++opened; }

public:
    // The clip event in the JSON finds its receiver by the text "Opened", so the method's name and
    // that text have to change together.
    LB_COMPONENT(AnimEventProbe, lb::Component, (opened), (Opened))
};
LB_REGISTER(AnimEventProbe)

// A door: "Open" (trigger) swings the leaf to 90 degrees over one second, but only while
// "unlocked"; the open state falls back to closed when "close" is set.
constexpr const char* kDoor = R"({
  "name": "Door",
  "parameters": [
    {"name": "Open", "type": "trigger"},
    {"name": "unlocked", "type": "bool", "default": true},
    {"name": "close", "type": "bool"},
    {"name": "pose", "type": "int"},
    {"name": "speed", "type": "float", "default": 0.5}
  ],
  "clips": [
    {"name": "DoorOpen", "length": 1, "curves": [
      {"path": "Leaf", "property": "localEulerAngles", "keys": [[0, [0, 0, 0]], [1, [0, 90, 0]]]}],
     "events": [{"time": 1, "function": "Opened"}]},
    {"name": "DoorClosed", "length": 1, "loop": true, "curves": [
      {"path": "Leaf", "property": "localEulerAngles", "keys": [[0, [0, 0, 0]], [1, [0, 0, 0]]]}]}
  ],
  "states": [{"name": "Closed", "clip": "DoorClosed"}, {"name": "Opening", "clip": "DoorOpen"},
             {"name": "Pose2"}, {"name": "Fast"}, {"name": "Slow"}],
  "defaultState": "Closed",
  "transitions": [
    {"from": "Closed", "to": "Opening", "conditions": [{"parameter": "Open"}, {"parameter": "unlocked", "mode": "if"}]},
    {"from": "Opening", "to": "Closed", "conditions": [{"parameter": "close", "mode": "if"}]},
    {"from": "Any", "to": "Pose2", "conditions": [{"parameter": "pose", "mode": "equals", "threshold": 2}]},
    {"from": "Any", "to": "Fast", "conditions": [{"parameter": "speed", "mode": "greater", "threshold": 3}]},
    {"from": "Any", "to": "Slow", "conditions": [{"parameter": "speed", "mode": "less", "threshold": 0}]}
  ]
})";

class AnimatorTest : public lbtest::EngineTest {
protected:
    void SetUp() override {
        // Must run first, since log() and Make come from the base fixture.
        EngineTest::SetUp();
        controller = AnimatorController::FromJsonText(kDoor, "door", log());
        door = Make("Door");
        // The name and the parent matter: the curves address their target by the path "Leaf" below
        // the animator's object.
        leaf = Make("Leaf", door);
        probe = door->AddComponent<AnimEventProbe>();
        animator = door->AddComponent<Animator>();
        animator->controller = controller;
    }
    float LeafYaw() { return leaf->transform().localEulerAngles().y; }

    std::shared_ptr<AnimatorController> controller;
    SceneObject* door = nullptr;
    SceneObject* leaf = nullptr;
    AnimEventProbe* probe = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ControllerLoadsWithoutComplaint) {
    EXPECT_FALSE(Logged("Animator controller", LogLevel::Warning));
    EXPECT_EQ(animator->currentStateName(), "Closed");
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 0.5f);
}

TEST_F(AnimatorTest, TriggerLatchesUntilATransitionUsesItAndIsConsumedOnce) {
    animator->SetBool("unlocked", false);
    animator->SetTrigger("Open");
    animator->SetTrigger("Open");  // fired twice quickly: one transition
    // The trigger is set but "unlocked" is false, so the transition's second condition holds it
    // back for all ten frames.
    Frames(10);
    EXPECT_EQ(animator->currentStateName(), "Closed");
    animator->SetBool("unlocked", true);  // now the latched trigger can fire
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Opening");
    animator->SetBool("close", true);
    Frames(1);
    // If "close" stayed true, a wrongly repeated opening would be closed again at once and could
    // go unnoticed. With it false, a leftover trigger would leave the door in "Opening".
    animator->SetBool("close", false);
    Frames(5);
    EXPECT_EQ(animator->currentStateName(), "Closed") << "the trigger was used up by the first transition";
}

TEST_F(AnimatorTest, ResetTriggerCancelsALatchedTrigger) {
    animator->SetBool("unlocked", false);
    animator->SetTrigger("Open");
    Frames(2);
    // The lock kept the trigger waiting. Without this reset the door would open as soon as it is
    // unlocked, as in the test above.
    animator->ResetTrigger("Open");
    animator->SetBool("unlocked", true);
    Frames(2);
    EXPECT_EQ(animator->currentStateName(), "Closed");
}

TEST_F(AnimatorTest, ClipMovesTheLeafLinearlyAndFiresItsEventOnceOnDisabledReceivers) {
    probe->SetEnabled(false);  // events reach disabled components too
    animator->SetTrigger("Open");
    Frames(1);  // transition; the state starts
    Seconds(0.5);
    // Half of the one-second swing from 0 to 90 degrees. The tolerance of 2 degrees equals about
    // 0.02 seconds of movement.
    EXPECT_NEAR(LeafYaw(), 45.0f, 2.0f);
    // Takes the clip to about 1.1 seconds, past its end and past the event at second 1.
    Seconds(0.6);
    EXPECT_NEAR(LeafYaw(), 90.0f, 1e-3f);
    EXPECT_EQ(probe->opened, 1);
    Seconds(1);
    EXPECT_EQ(probe->opened, 1) << "a finished clip holds its pose and fires nothing more";
}

TEST_F(AnimatorTest, EventWithoutReceiverIsAnError) {
    engine->Destroy(probe);
    Frames(1);
    animator->SetTrigger("Open");
    // Runs beyond the event at second 1, which now has no component to receive it.
    Seconds(1.2);
    EXPECT_TRUE(Logged("\"Opened\"", LogLevel::Error));
}

TEST_F(AnimatorTest, DisabledAnimatorKeepsValuesAndActsOnThemWhenEnabledAgain) {
    animator->SetEnabled(false);
    // A disabled animator still stores the trigger. It only stops evaluating transitions, so the
    // door opens in the first frame after enabling.
    animator->SetTrigger("Open");
    Frames(10);
    EXPECT_EQ(animator->currentStateName(), "Closed");
    EXPECT_FLOAT_EQ(LeafYaw(), 0.0f);
    animator->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Opening");
}

TEST_F(AnimatorTest, HidingTheObjectResetsStateAndParametersAndLosesSetsWhileHidden) {
    animator->SetBool("unlocked", false);
    animator->SetInteger("pose", 2);
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Pose2");
    door->SetActive(false);
    // The object is hidden, so this value is dropped with a warning, unlike a value set on an
    // animator that is merely disabled.
    animator->SetBool("close", true);
    EXPECT_TRUE(Logged("is not active", LogLevel::Warning));
    door->SetActive(true);
    // Checked without running a frame: showing the object has already restored the default state
    // and the parameter defaults. "unlocked" returns to true as its JSON says, and "pose", which
    // names no default, returns to 0.
    EXPECT_EQ(animator->currentStateName(), "Closed");
    EXPECT_TRUE(animator->GetBool("unlocked"));
    EXPECT_EQ(animator->GetInteger("pose"), 0);
    EXPECT_FALSE(animator->GetBool("close"));
}

TEST_F(AnimatorTest, UnknownOrMistypedParameterWarnsAndChangesNothing) {
    animator->SetBool("Opne", true);
    EXPECT_TRUE(Logged("\"Opne\" does not exist", LogLevel::Warning));
    // "pose" is declared as an int, so a bool write is refused and the value stays 0.
    animator->SetBool("pose", true);
    EXPECT_TRUE(Logged("another type", LogLevel::Warning));
    EXPECT_EQ(animator->GetInteger("pose"), 0);
    Frames(2);
    EXPECT_EQ(animator->currentStateName(), "Closed");
}

TEST_F(AnimatorTest, NumericConditions) {
    struct Case {
        const char* what;
        int pose;
        float speed;
        const char* state;
    };
    // Both comparisons are strict: a speed of exactly 3.0 does not count as greater than 3. The
    // neutral values, pose 0 and speed 0.5, meet none of the conditions that start from "Any".
    for (const Case& c : {Case{"int equals", 2, 0.5f, "Pose2"}, Case{"int differs", 3, 0.5f, "Closed"},
                          Case{"float greater", 0, 3.5f, "Fast"}, Case{"float at threshold", 0, 3.0f, "Closed"},
                          Case{"float less", 0, -1.0f, "Slow"}}) {
        // "Pose2", "Fast" and "Slow" have no transition back to "Closed", so each case has to be
        // put there by hand.
        animator->Play("Closed");
        animator->SetInteger("pose", c.pose);
        animator->SetFloat("speed", c.speed);
        Frames(1);
        EXPECT_EQ(animator->currentStateName(), c.state) << c.what;
    }
}

TEST_F(AnimatorTest, FrozenAtTimeScaleZero) {
    animator->SetTrigger("Open");
    Frames(1);
    engine->SetTimeScale(0);
    Frames(120);
    // The tolerance covers the little that the opening may have moved in the one frame before time
    // stopped.
    EXPECT_NEAR(LeafYaw(), 0.0f, 3.0f);
    EXPECT_EQ(probe->opened, 0);
    engine->SetTimeScale(1);
    // Time continues from where it stopped, so the event at second 1 is reached now and fires
    // once.
    Seconds(1.1);
    EXPECT_EQ(probe->opened, 1);
}

TEST_F(AnimatorTest, ExitTimeTransitionAndLoopingEvents) {
    // The exit time counts cycles of the clip: 2.9 * 0.5 = 1.45 seconds. State "A" is therefore
    // still active at 1.2 seconds and has been left at 1.7. No default state is given, so the
    // first one listed is used.
    auto ctl = AnimatorController::FromJsonText(R"({
      "name": "Blink",
      "clips": [{"name": "Tick", "length": 0.5, "loop": true, "events": [{"time": 0, "function": "Opened"}]}],
      "states": [{"name": "A", "clip": "Tick"}, {"name": "B"}],
      "transitions": [{"from": "A", "to": "B", "exitTime": 2.9}]
    })", "blink", log());
    animator->controller = ctl;
    Seconds(1.2);  // cycles start at 0, 0.5 and 1.0
    EXPECT_EQ(probe->opened, 3);
    EXPECT_EQ(animator->currentStateName(), "A");
    Seconds(0.5);
    EXPECT_EQ(animator->currentStateName(), "B");
    // The fourth cycle would begin at 1.5 seconds, just after the exit at 1.45, so its event must
    // not fire.
    EXPECT_EQ(probe->opened, 3);
}

TEST_F(AnimatorTest, BrokenControllerDataIsReportedAndTheRestWorks) {
    auto ctl = AnimatorController::FromJsonText(R"({
      "name": "Broken",
      "parameters": [{"name": "go", "type": "trigger"}, {"name": "x", "type": "colour"}],
      "states": [{"name": "Idle"}, {"name": "Run", "clip": "Nowhere"}],
      "transitions": [{"from": "Idle", "to": "Fly", "conditions": [{"parameter": "go"}]},
                      {"from": "Idle", "to": "Run", "conditions": [{"parameter": "missing"}]},
                      {"from": "Idle", "to": "Run", "conditions": [{"parameter": "go"}]}]
    })", "broken", log());
    for (const char* part : {"Broken", "unknown type \"colour\"", "no clip \"Nowhere\"", "no state \"Fly\"", "no parameter \"missing\""})
        EXPECT_TRUE(Logged(part, LogLevel::Warning)) << part;
    animator->controller = ctl;
    animator->SetTrigger("go");
    Frames(1);
    // The one well-formed transition still works, and "Run" can be entered although its clip was
    // not found.
    EXPECT_EQ(animator->currentStateName(), "Run");

    // Text that does not parse is reported under the source name passed here, and an animator can
    // still run a frame with the result.
    auto garbage = AnimatorController::FromJsonText("{ not json", "garbage.json", log());
    EXPECT_TRUE(Logged("garbage.json: not valid JSON", LogLevel::Warning));
    animator->controller = garbage;
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "");
}

TEST_F(AnimatorTest, MissingCurveTargetIsReportedOnce) {
    engine->Destroy(leaf);
    Frames(1);
    animator->SetTrigger("Open");
    Seconds(0.5);
    EXPECT_TRUE(Logged("moves \"Leaf\"", LogLevel::Warning));
    EXPECT_EQ(log().Count(LogLevel::Warning), 1u) << "once when the open clip is bound, not every frame";
}

TEST_F(AnimatorTest, ControllerIsSetFromDataByName) {
    AnimationSystem::Of(*engine).AddController(controller);
    auto* other = Make("Other")->AddComponent<Animator>();
    // The lookup uses the "name" inside the JSON, "Door", and not the source label "door" given
    // when parsing.
    WriteField(*other, "controller", "Door");
    EXPECT_EQ(other->controller, controller);
    EXPECT_THROW(WriteField(*other, "controller", "NoSuchController"), FieldError);
}

// ------------------------------------------------------------------ one-clip player

class OneClipTest : public lbtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        clip = std::make_shared<AnimationClip>();
        clip->name = "Saw";
        clip->length = 1;
        // The curve moves the object that holds the player, from x = 0 to x = 10 in one second, so
        // X() divided by ten is the time within the clip.
        clip->curves.push_back({"", CurveProperty::LocalPosition, {{0, {0, 0, 0}}, {1, {10, 0, 0}}}});
        obj = Make("Hacksaw");
        anim = obj->AddComponent<Animation>();
        anim->clip = clip;
    }
    float X() { return obj->transform().localPosition().x; }

    std::shared_ptr<AnimationClip> clip;
    SceneObject* obj = nullptr;
    Animation* anim = nullptr;
};

TEST_F(OneClipTest, PlayNeedsAClipAndIsNotRewoundWhilePlaying) {
    auto* bare = Make("Bare")->AddComponent<Animation>();
    // With no clip set, Play reports failure and nothing starts.
    EXPECT_FALSE(bare->Play());
    EXPECT_FALSE(bare->isPlaying());

    EXPECT_TRUE(anim->Play());
    Seconds(0.5);
    float mid = X();
    EXPECT_NEAR(mid, 5.0f, 0.5f);
    EXPECT_TRUE(anim->Play());
    Frames(1);
    EXPECT_GT(X(), mid) << "a second play does not restart the clip";
}

TEST_F(OneClipTest, StopsAndRewindsAtTheEndUnlessLooping) {
    anim->Play();
    Seconds(1.1);
    EXPECT_FALSE(anim->isPlaying());
    // Time goes back to zero but the pose is not sampled again, so the object stays at x = 10
    // until the next play.
    EXPECT_FLOAT_EQ(anim->time(), 0.0f);
    EXPECT_FLOAT_EQ(X(), 10.0f) << "the last pose is held";
    anim->Play();
    Frames(1);
    EXPECT_LT(X(), 1.0f) << "the next play starts from the beginning";

    // The player shares this clip, so the change applies to the play already under way.
    clip->loop = true;
    Seconds(2.3);
    EXPECT_TRUE(anim->isPlaying());
    // After two full cycles about 0.3 seconds remain, which puts x near 3. The tolerance of 0.5
    // equals 0.05 seconds.
    EXPECT_NEAR(X(), 3.0f, 0.5f);
}

TEST_F(OneClipTest, PlayInTheFrameOfHidingIsCancelledButALaterOneWaitsForTheReShow) {
    anim->Play();
    // Hiding in the same frame as Play discards the request, so showing the object again starts
    // nothing.
    obj->SetActive(false);
    Frames(1);
    obj->SetActive(true);
    Seconds(0.5);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(X(), 0.0f);

    obj->SetActive(false);
    Frames(1);
    EXPECT_TRUE(anim->Play());  // a later frame while hidden
    Frames(3);
    EXPECT_FLOAT_EQ(X(), 0.0f);
    obj->SetActive(true);
    // True at once, before any frame has run: the play requested while hidden begins with the
    // showing.
    EXPECT_TRUE(anim->isPlaying());
    Seconds(0.5);
    EXPECT_GT(X(), 3.0f);
}

TEST_F(OneClipTest, DisablingStopsSampling) {
    anim->Play();
    Seconds(0.3);
    anim->SetEnabled(false);
    // Read after disabling. The object must keep this pose, neither moving on nor jumping back to
    // the start.
    float at = X();
    Seconds(0.5);
    EXPECT_FLOAT_EQ(X(), at);
}

}  // namespace
