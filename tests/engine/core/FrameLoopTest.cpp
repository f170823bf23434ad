#include "support/EngineFixture.h"

using namespace lb;

namespace {

class Counter : public Component {
public:
    int updates = 0, fixed = 0, late = 0, calls = 0;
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
        fixedDelta = engine().deltaTime();
    }
    void LateUpdate() override {
        ++late;
        order.push_back("late");
    }

public:
    LB_COMPONENT(Counter, lb::Component, (updates, fixed, late, calls), (Ping, Boom))
};
LB_REGISTER(Counter)

class FrameLoopTest : public lbtest::EngineTest {
protected:
    Counter* counter() {
        if (!c_) c_ = Make("Counter")->AddComponent<Counter>();
        return c_;
    }
    Counter* c_ = nullptr;
};

TEST_F(FrameLoopTest, FixedStepsFollowGameTime) {
    Counter* c = counter();
    Frames(60, 1.0 / 60.0);  // one second at 60 fps
    EXPECT_NEAR(c->fixed, 50, 1);
    EXPECT_FLOAT_EQ(c->fixedDelta, 0.02f);
    EXPECT_NEAR(c->frameDelta, 1.0f / 60.0f, 1e-6);
    EXPECT_EQ(c->updates, 60);
    // A long stall is capped: at most about 16 steps, and game time slows instead of catching up.
    int before = c->fixed;
    Frames(1, 2.0);
    EXPECT_LE(c->fixed - before, 17);
    EXPECT_FLOAT_EQ(c->frameDelta, Engine::kMaximumDeltaTime);
}

TEST_F(FrameLoopTest, TimeScaleZeroFreezesStepsAndTimedCallsButNotFrames) {
    Counter* c = counter();
    Frames(3);
    c->Invoke("Ping", 0.1f);
    engine->SetTimeScale(0);
    int fixedBefore = c->fixed, updatesBefore = c->updates;
    double unscaledBefore = engine->unscaledTime();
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
    Frames(1);
    c->order.clear();
    c->Invoke("Ping", 0.01f);
    c->Invoke("Ping", 0.01f);  // a second pending call, not a replacement
    Frames(1);
    EXPECT_EQ(c->order, (std::vector<std::string>{"update", "call", "call", "late"}));
    // They run for disabled components too.
    c->SetEnabled(false);
    c->Invoke("Ping", 0.05f);
    Seconds(0.1);
    EXPECT_EQ(c->calls, 3);
}

TEST_F(FrameLoopTest, TimedCallsCancelRepeatAndDieWithTheirComponent) {
    Counter* c = counter();
    c->InvokeRepeating("Ping", 0.1f, 0.1f);
    EXPECT_TRUE(c->IsInvoking("Ping"));
    Seconds(0.55);
    EXPECT_EQ(c->calls, 5);
    c->CancelInvoke("Ping");
    Seconds(0.3);
    EXPECT_EQ(c->calls, 5);

    c->Invoke("Ping", 0.1f);
    engine->Destroy(&c->object());
    Seconds(0.3);
    EXPECT_FALSE(log().Contains("Ping", LogLevel::Error));

    Counter* d = Make("Other")->AddComponent<Counter>();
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
    Frames(1);
    EXPECT_FALSE(op->isDone);
    EXPECT_GT(c->updates, updates);
    Frames(5);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(engine->activeScene()->name(), "Big");
}

}  // namespace
