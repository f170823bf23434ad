/*
 * Checks the order and timing inside an engine frame: fixed steps, per-frame callbacks, timed
 * calls, background scene loads and the passes over engine systems. A counting component notes the
 * callbacks it gets and the delta time it sees, and the tests run a known number of frames and
 * compare. The last test uses probe systems instead, which append to one shared list, to show that
 * a system's declared place decides when it is called.
 */
#include "support/EngineFixture.h"

#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Platform.h"
#include "engine/render/Render.h"
#include "engine/ui/UI.h"

using namespace lb;

namespace {

// Fixed steps are counted but left out of the order list, since how many fall in a frame depends
// on the time built up.
class Counter : public Component {
public:
    int updates = 0, fixed = 0, late = 0, calls = 0;
    // Starts at -1 because 0 is a real value here: frozen game time gives a frame delta of 0.
    float fixedDelta = -1, frameDelta = -1;
    std::vector<std::string> order;

    void Ping() {
        ++calls;
        order.push_back("call");
    }
    void Boom() { throw std::runtime_error("boom"); }

protected:
    void Update() override {
        ++updates;
        frameDelta = engine().deltaTime();
        order.push_back("update");
    }
    void FixedUpdate() override {
        ++fixed;
        // The same call as in Update, but during a fixed step it returns the step length, 0.02,
        // not the frame's.
        fixedDelta = engine().deltaTime();
    }
    void LateUpdate() override {
        ++late;
        order.push_back("late");
    }

public:
    // Timed calls look operations up by name; Ping and Boom can be invoked because they are listed
    // here.
    LB_COMPONENT(Counter, lb::Component, (updates, fixed, late, calls), (Ping, Boom))
};
LB_REGISTER(Counter)

class FrameLoopTest : public lbtest::EngineTest {
protected:
    Counter* counter() {
        // Created on first use, so a test that never asks for it runs without one.
        if (!c_) c_ = Make("Counter")->AddComponent<Counter>();
        return c_;
    }
    Counter* c_ = nullptr;
};

TEST_F(FrameLoopTest, FixedStepsFollowGameTime) {
    Counter* c = counter();
    Frames(60, 1.0 / 60.0);  // one second at 60 fps
    // 1 s / 0.02 s is 50 steps; the tolerance of one covers rounding in the time carried between
    // frames.
    EXPECT_NEAR(c->fixed, 50, 1);
    EXPECT_FLOAT_EQ(c->fixedDelta, 0.02f);
    EXPECT_NEAR(c->frameDelta, 1.0f / 60.0f, 1e-6);
    EXPECT_EQ(c->updates, 60);
    // A long stall is capped: at most about 16 steps, and game time slows instead of catching up.
    int before = c->fixed;
    // Uncapped, this one frame would owe 2 / 0.02 = 100 fixed steps.
    Frames(1, 2.0);
    EXPECT_LE(c->fixed - before, 17);
    EXPECT_FLOAT_EQ(c->frameDelta, Engine::kMaximumDeltaTime);
}

TEST_F(FrameLoopTest, TimeScaleZeroFreezesStepsAndTimedCallsButNotFrames) {
    Counter* c = counter();
    Frames(3);
    // Due in 0.1 s of game time, so it must stay pending through the whole freeze below.
    c->Invoke("Ping", 0.1f);
    engine->SetTimeScale(0);
    int fixedBefore = c->fixed, updatesBefore = c->updates;
    double unscaledBefore = engine->unscaledTime();
    // Two seconds of real time at 60 frames a second, twenty times the delay of the pending call.
    Frames(120);
    EXPECT_EQ(c->fixed, fixedBefore);
    EXPECT_EQ(c->updates, updatesBefore + 120);
    EXPECT_EQ(c->frameDelta, 0.0f);
    EXPECT_EQ(c->calls, 0);
    EXPECT_GT(engine->unscaledTime(), unscaledBefore + 1.9);
    // A value, not a counter: zero twice then one resumes.
    engine->SetTimeScale(0);
    engine->SetTimeScale(1);
    Seconds(0.2);
    EXPECT_EQ(c->calls, 1);
    EXPECT_GT(c->fixed, fixedBefore);
}

TEST_F(FrameLoopTest, TimedCallsRunAfterFrameCallbacksAndAreNeverMerged) {
    Counter* c = counter();
    // Gets the first frame out of the way, so the list cleared next holds one frame's entries
    // only.
    Frames(1);
    c->order.clear();
    // 0.01 s is shorter than a frame of 1/60 s, so both calls fall due in the very next frame.
    c->Invoke("Ping", 0.01f);
    c->Invoke("Ping", 0.01f);  // a second pending call, not a replacement
    Frames(1);
    EXPECT_EQ(c->order, (std::vector<std::string>{"update", "call", "call", "late"}));
    // They run for disabled components too.
    c->SetEnabled(false);
    c->Invoke("Ping", 0.05f);
    Seconds(0.1);
    // The two earlier calls plus the one made while disabled.
    EXPECT_EQ(c->calls, 3);
}

TEST_F(FrameLoopTest, TimedCallsCancelRepeatAndDieWithTheirComponent) {
    Counter* c = counter();
    c->InvokeRepeating("Ping", 0.1f, 0.1f);
    EXPECT_TRUE(c->IsInvoking("Ping"));
    // Calls come at 0.1, 0.2, 0.3, 0.4 and 0.5 s; stopping halfway to the sixth keeps rounding
    // from changing the count.
    Seconds(0.55);
    EXPECT_EQ(c->calls, 5);
    c->CancelInvoke("Ping");
    Seconds(0.3);
    EXPECT_EQ(c->calls, 5);

    c->Invoke("Ping", 0.1f);
    // A call is still pending here. It must be dropped quietly with its component, so the log is
    // checked and c is not touched again.
    engine->Destroy(&c->object());
    Seconds(0.3);
    EXPECT_FALSE(log().Contains("Ping", LogLevel::Error));

    Counter* d = Make("Other")->AddComponent<Counter>();
    // An unknown name isn't refused here; the error is logged when the call comes due. An
    // exception from a called operation is logged as well and doesn't stop the frame.
    d->Invoke("NoSuchOperation", 0);
    d->Invoke("Boom", 0);
    Frames(2);
    EXPECT_TRUE(Logged("Counter.NoSuchOperation couldn't be called", LogLevel::Error));
    EXPECT_TRUE(Logged("boom", LogLevel::Exception));
}

TEST_F(FrameLoopTest, BackgroundLoadKeepsTheOldSceneRunningUntilActivation) {
    engine->RegisterScene("Big", [](Scene& s) { s.CreateObject("BigRoot"); });
    Counter* c = counter();
    auto op = engine->LoadSceneAsync("Big");
    int updates = c->updates;
    // One frame isn't enough to finish the load, and the old scene's counter still gets its
    // update.
    Frames(1);
    EXPECT_FALSE(op->isDone);
    EXPECT_GT(c->updates, updates);
    Frames(5);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(engine->activeScene()->name(), "Big");
}

// Records the post-update and end-of-frame calls it gets; the first animation-place probe creates
// two more systems from inside its post-update, one placed ahead of it in the walk and one behind.
std::vector<std::string> systemCalls;

// The place is a template parameter so that each place makes a distinct type, which is what
// GetSystem searches by.
template <SystemOrder Place>
class ProbeSystem : public EngineSystem {
public:
    ProbeSystem(Engine& e, std::string name) : engine_(e), name_(std::move(name)) {}
    SystemOrder order() const override { return Place; }
    void PostUpdate(float) override {
        systemCalls.push_back(name_ + " post");
        if constexpr (Place == SystemOrder::Animation) {
            // Keeps later passes from adding the two systems again.
            if (engine_.GetSystem<ProbeSystem<SystemOrder::Render>>()) return;
            engine_.AddSystem(std::make_unique<ProbeSystem<SystemOrder::Render>>(engine_, "late render"));
            engine_.AddSystem(std::make_unique<ProbeSystem<SystemOrder::Input>>(engine_, "late input"));
        }
    }
    void EndFrame() override { systemCalls.push_back(name_ + " end"); }

private:
    Engine& engine_;
    std::string name_;
};

TEST_F(FrameLoopTest, EngineSystemsRunInTheirPlaceWhateverOrderTheyWereCreatedIn) {
    // The real modules, created the wrong way round.
    AnimationSystem::Of(*engine);
    PlatformServices::Of(*engine);
    AudioSystem::Of(*engine);
    RenderWorld::Of(*engine);
    NavMeshWorld::Of(*engine);
    PhysicsWorld::Of(*engine);
    UISystem::Of(*engine);
    InputState::Of(*engine);
    std::vector<std::type_index> expected{typeid(InputState),  typeid(UISystem),    typeid(PhysicsWorld),
                                          typeid(NavMeshWorld), typeid(AnimationSystem), typeid(RenderWorld),
                                          typeid(AudioSystem),  typeid(PlatformServices)};
    std::vector<std::type_index> modules;
    // The engine may hold other systems too; these are skipped and the rest keep the engine's
    // order.
    for (std::type_index t : engine->SystemTypes())
        if (std::find(expected.begin(), expected.end(), t) != expected.end()) modules.push_back(t);
    EXPECT_EQ(modules, expected);

    // Probes in a scrambled order: each phase calls them by place, and a system created during a
    // pass joins it only if its place is still ahead.
    systemCalls.clear();
    engine->AddSystem(std::make_unique<ProbeSystem<SystemOrder::Animation>>(*engine, "animation"));
    engine->AddSystem(std::make_unique<ProbeSystem<SystemOrder::Navigation>>(*engine, "agents"));
    engine->AddSystem(std::make_unique<ProbeSystem<SystemOrder::Physics>>(*engine, "physics"));
    engine->AddSystem(std::make_unique<ProbeSystem<SystemOrder::UI>>(*engine, "ui"));
    Frames(1);
    // The late render system is behind the animation place and joins the running pass. The late
    // input system is ahead of it, so it misses the post-update pass but comes first in the
    // end-of-frame pass, which starts after the whole post-update pass.
    EXPECT_EQ(systemCalls, (std::vector<std::string>{"ui post", "physics post", "agents post", "animation post",
                                                     "late render post", "late input end", "ui end", "physics end",
                                                     "agents end", "animation end", "late render end"}));
}

}  // namespace
