/*
 * Checks how MonoCache components are driven frame by frame: dispatcher creation, pass order,
 * failures, enable changes and scene changes. Each Ticker appends "label.callback" strings to the
 * fixture's vector, which it reaches through a file-level pointer set in SetUp. Tests add tickers,
 * clear the vector to drop setup entries, advance frames and compare what RunsOf filters out by
 * suffix. Counts on the dispatcher's three event lists and the captured log cover what the
 * recorded strings cannot show.
 */
#include "game/framework/ColoredText.h"
#include "game/framework/GlobalUpdate.h"
#include "support/GameFixture.h"

using namespace game;

namespace {

// Null outside a running test; Note checks it, so a callback that fires then is simply not
// recorded.
std::vector<std::string>* gCalls = nullptr;

class Ticker : public MonoCache {
public:
    std::string label;
    Ref<Ticker> disableInRun;  // disabled from this object's Run
    bool failInRun = false;
    // Sticky: OnDisabled sets it and nothing in this class clears it, so a test that re-enables a
    // ticker has to reset it by hand.
    bool disabledSeen = false;

protected:
    void OnEnabled() override { Note("OnEnabled"); }
    void OnDisabled() override {
        disabledSeen = true;
        Note("OnDisabled");
    }
    void Run() override {
        // The marked form ends in ")" rather than ".Run", so the default filter of RunsOf skips it
        // and a filter on ")" finds it.
        Note(disabledSeen ? "Run(after OnDisabled)" : "Run");
        // Throws after Note, so a failing run is still recorded, and before the disable step, so a
        // failing ticker disables nothing.
        if (failInRun) throw std::runtime_error("ticker failed");
        if (Ticker* t = disableInRun.Get()) t->SetEnabled(false);
    }
    void FixedRun() override { Note("FixedRun"); }
    void LateRun() override { Note("LateRun"); }
    void Note(const std::string& what) {
        if (gCalls) gCalls->push_back(label + "." + what);
    }

public:
    LB_COMPONENT(Ticker, MonoCache, (label, disableInRun, failInRun), ())
};
LB_REGISTER(Ticker)

// Only overrides FixedRun.
class FixedOnly : public MonoCache {
public:
    int fixedRuns = 0;

protected:
    void FixedRun() override { ++fixedRuns; }

public:
    LB_COMPONENT(FixedOnly, MonoCache, (fixedRuns), ())
};
LB_REGISTER(FixedOnly)

// Declares engine callbacks itself instead of the framework's operations: the scan must find it.
class ProbeHooksEngineDirectly : public MonoCache {
    void OnEnable() override { MonoCache::OnEnable(); }
    void Update() override {}
    void LateUpdate() override {}

public:
    LB_COMPONENT(ProbeHooksEngineDirectly, MonoCache, (), ())
};
// No test adds this class to an object. Registering it is enough for the scan to report it, so its
// log lines appear without any instance.
LB_REGISTER(ProbeHooksEngineDirectly)

class DispatchTest : public lbtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        gCalls = &calls;
    }
    void TearDown() override {
        // The base tears down first, while the pointer is still valid, so callbacks fired during
        // teardown land in a live vector. The pointer is cleared before that vector is destroyed
        // with the fixture.
        GameTest::TearDown();
        gCalls = nullptr;
    }
    // The object is inactive while the component is added, so the label is in place before
    // activation enables it. The order of AddTicker calls is therefore the enable order that the
    // pass tests rely on.
    Ticker* AddTicker(const std::string& label) {
        SceneObject* o = Make(label);
        o->SetActive(false);
        auto* t = o->AddComponent<Ticker>();
        t->label = label;
        o->SetActive(true);
        return t;
    }
    // Keeps the entries that end in suffix, in call order. The dot matters: "a.Run" ends in
    // ".Run", while the last four characters of "a.FixedRun" are "dRun". The size check comes
    // first because the unsigned subtraction would wrap for a shorter entry.
    std::vector<std::string> RunsOf(const std::vector<std::string>& all, const std::string& suffix = ".Run") {
        std::vector<std::string> out;
        for (const auto& c : all)
            if (c.size() >= suffix.size() && c.compare(c.size() - suffix.size(), suffix.size(), suffix) == 0) {
            out.push_back(c);
        }
        return out;
    }
    std::vector<std::string> calls;
};

using Lines = std::vector<std::string>;

TEST_F(DispatchTest, FirstMonoCacheCreatesTheDispatcherAndItsScanRuns) {
    EXPECT_EQ(engine->Find("[Singleton] GlobalUpdate"), nullptr);
    AddTicker("a");
    SceneObject* d = engine->Find("[Singleton] GlobalUpdate");
    ASSERT_NE(d, nullptr);
    EXPECT_NE(d->GetComponent<GlobalUpdate>(), nullptr);
    // The scan ran when the dispatcher was created and found the probe class, with the exact texts.
    const std::string cls = "ProbeHooksEngineDirectly";
    EXPECT_TRUE(Logged(MonoCacheExceptionsChecker::GetExceptionText("OnEnable", "OnEnabled()", cls), LogLevel::Exception));
    EXPECT_TRUE(Logged(MonoCacheExceptionsChecker::GetWarningBaseText("Update", "Run()", cls), LogLevel::Warning));
    EXPECT_TRUE(Logged(MonoCacheExceptionsChecker::GetWarningBaseText("LateUpdate", "LateRun()", cls), LogLevel::Warning));
    // The probe declares neither FixedUpdate nor OnDisable, so these two texts must be absent.
    EXPECT_FALSE(Logged(MonoCacheExceptionsChecker::GetWarningBaseText("FixedUpdate", "FixedRun()", cls)));
    EXPECT_FALSE(Logged(MonoCacheExceptionsChecker::GetExceptionText("OnDisable", "OnDisabled()", cls)));
    // The log checks above build their expectation with the same helpers, so a change in wording
    // would pass them. The literals here pin the wording itself.
    EXPECT_EQ(MonoCacheExceptionsChecker::GetExceptionText("OnEnable", "OnEnabled()", cls),
              "<color=#E22121>OnEnable</color> <color=#FFFFFF>can't be implemented in subclass "
              "<color=#E22121>ProbeHooksEngineDirectly</color> of <color=#F4CA16>MonoCache</color>. Use </color>"
              "<color=#00FFF7>protected override void</color> <color=#F4CA16>OnEnabled()</color>");
    EXPECT_EQ(MonoCacheExceptionsChecker::GetWarningBaseText("Update", "Run()", cls),
              "<color=#FFFFFF>It is recommended to replace <color=#F4CA16>Update</color> method with "
              "<color=#00FFF7>protected override void </color><color=#F4CA16>Run()</color> in subclass "
              "<color=#F4CA16>ProbeHooksEngineDirectly</color> of <color=#F4CA16>MonoCache</color></color>");
    // No class of the game itself (nor these tests' well-behaved ones) is reported.
    for (const auto& e : log().Entries()) {
        // Both message forms contain "in subclass", so this picks out every scan report. Another
        // registered class that declares an engine callback would fail here.
        if (e.message.find("in subclass") != std::string::npos) {
            EXPECT_NE(e.message.find("ProbeHooksEngineDirectly"), std::string::npos) << e.message;
        }
    }
}

TEST_F(DispatchTest, PassesFollowEnableOrder) {
    AddTicker("a");
    AddTicker("b");
    AddTicker("c");
    calls.clear();
    // The frame must yield exactly one fixed step, or the FixedRun list below would be empty or
    // repeated.
    Frames(1, 0.02);
    EXPECT_EQ(RunsOf(calls), (Lines{"a.Run", "b.Run", "c.Run"}));
    EXPECT_EQ(RunsOf(calls, ".FixedRun"), (Lines{"a.FixedRun", "b.FixedRun", "c.FixedRun"}));
    EXPECT_EQ(RunsOf(calls, ".LateRun"), (Lines{"a.LateRun", "b.LateRun", "c.LateRun"}));
}

TEST_F(DispatchTest, DisabledDuringAPassStillRunsInThatPassAfterItsOnDisabled) {
    Ticker* a = AddTicker("a");
    Ticker* b = AddTicker("b");
    // a is enabled first, so it runs first and disables b in the middle of the pass, when b's turn
    // is still to come.
    a->disableInRun = b;
    calls.clear();
    Frames(1);
    EXPECT_EQ(RunsOf(calls, ")"), (Lines{"b.Run(after OnDisabled)"}));
    EXPECT_NE(std::find(calls.begin(), calls.end(), "b.OnDisabled"), calls.end());
    calls.clear();
    Frames(1);
    // The next pass no longer includes b.
    EXPECT_EQ(RunsOf(calls), (Lines{"a.Run"}));
}

TEST_F(DispatchTest, ReenablingMovesToTheEndAndEnabledDuringAPassWaitsForTheNext) {
    Ticker* a = AddTicker("a");
    AddTicker("b");
    a->SetEnabled(false);
    a->SetEnabled(true);
    // The disable above set the flag; left on, a's entry would read "a.Run(after OnDisabled)" and
    // miss the ".Run" filter.
    a->disabledSeen = false;
    calls.clear();
    Frames(1);
    EXPECT_EQ(RunsOf(calls), (Lines{"b.Run", "a.Run"}));

    GlobalUpdate* d = Singleton<GlobalUpdate>::GetCanBeNull();
    ASSERT_NE(d, nullptr);
    // Each ticker holds one entry per list, so two tickers give 2, and disabling one takes its
    // entry out of all three lists.
    EXPECT_EQ(d->OnUpdate.Count(), 2u);
    a->SetEnabled(false);
    EXPECT_EQ(d->OnUpdate.Count(), 1u);
    EXPECT_EQ(d->OnFixedUpdate.Count(), 1u);
    EXPECT_EQ(d->OnLateUpdate.Count(), 1u);
}

TEST_F(DispatchTest, AFailingRunEndsThatPassOnly) {
    Ticker* a = AddTicker("a");
    AddTicker("b");
    a->failInRun = true;
    calls.clear();
    Frames(1);
    // a throws before b's turn, so b is missing from this pass, yet the LateRun pass of the same
    // frame still reaches both.
    EXPECT_EQ(RunsOf(calls), (Lines{"a.Run"}));
    EXPECT_TRUE(Logged("ticker failed", LogLevel::Exception));
    EXPECT_EQ(RunsOf(calls, ".LateRun"), (Lines{"a.LateRun", "b.LateRun"}));
    a->failInRun = false;
    calls.clear();
    Frames(1);
    EXPECT_EQ(RunsOf(calls), (Lines{"a.Run", "b.Run"}));
}

TEST_F(DispatchTest, FixedOnlySubclassIsInAllThreeLists) {
    auto* f = Make("F")->AddComponent<FixedOnly>();
    GlobalUpdate* d = Singleton<GlobalUpdate>::GetCanBeNull();
    ASSERT_NE(d, nullptr);
    // Overriding one operation does not limit the subscription: the component is counted in the
    // other lists too.
    EXPECT_EQ(d->OnUpdate.Count(), 1u);
    EXPECT_EQ(d->OnLateUpdate.Count(), 1u);
    Seconds(0.2);
    // About ten fixed steps fit in 0.2 s; the tolerance of one allows for a step falling on either
    // side of the boundary.
    EXPECT_NEAR(f->fixedRuns, 10, 1);
}

TEST_F(DispatchTest, TwoDispatchersInASceneKeepTheFirst) {
    SceneObject* first = Make("First");
    first->AddComponent<GlobalUpdate>();
    SceneObject* second = Make("Second");
    second->AddComponent<GlobalUpdate>();
    AddTicker("a");
    Frames(1);
    EXPECT_NE(first->GetComponent<GlobalUpdate>(), nullptr);
    EXPECT_EQ(second->GetComponent<GlobalUpdate>(), nullptr);  // the component went, not the object
    EXPECT_NE(engine->Find("Second"), nullptr);
    // A dispatcher already exists, so adding the ticker creates no singleton object. The single
    // "a.Run" below shows that one dispatcher alone is passing calls.
    EXPECT_EQ(engine->Find("[Singleton] GlobalUpdate"), nullptr);
    EXPECT_EQ(RunsOf(calls), (Lines{"a.Run"}));
}

TEST_F(DispatchTest, EachSceneGetsItsOwnDispatcher) {
    engine->RegisterScene("Next", [](Scene& s) {
        SceneObject* o = s.CreateObject("t");
        o->AddComponent<Ticker>()->label = "n";
    });
    AddTicker("a");
    // Held as a Ref because it is tested after its scene has gone, when a raw pointer could not be
    // checked.
    Ref<GlobalUpdate> firstDispatcher = Singleton<GlobalUpdate>::GetCanBeNull();
    ASSERT_TRUE(firstDispatcher);
    engine->LoadScene("Next");
    calls.clear();
    Frames(2);
    GlobalUpdate* second = Singleton<GlobalUpdate>::GetCanBeNull();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(firstDispatcher);
    // Two frames give two runs of the new scene's ticker and none of a, which went with the old
    // scene.
    EXPECT_EQ(RunsOf(calls), (Lines{"n.Run", "n.Run"}));
}

TEST(ColoredText, AddsTheHashOnlyWhenMissing) {
    EXPECT_EQ(ColoredText::GetColoredText("00FFF7", "x"), "<color=#00FFF7>x</color>");
    EXPECT_EQ(ColoredText::GetColoredText("#E22121", "y"), "<color=#E22121>y</color>");
    // Only a leading "#" counts; one further in leaves the text as it is, without another being
    // added.
    EXPECT_EQ(ColoredText::GetColoredText("E2#2121", "z"), "<color=E2#2121>z</color>");
}

}  // namespace
