/*
 * Checks when components are woken, enabled, started, updated, disabled and destroyed as their
 * objects are shown, hidden, copied, removed or carried across scene loads. A probe component
 * writes labelled lines into a journal, and the tests take the journal after each action and
 * compare the exact sequence. Probes reach the journal through a global pointer, which the fixture
 * sets once the engine is up and clears after it is torn down. The final test compares kept
 * searches with new ones after a chain of changes.
 */
#include "support/EngineFixture.h"

using namespace lb;

namespace {

// A global because the engine builds the probes itself, in copies and scene loads, with no chance
// to hand them a journal. Null outside a test, which Note checks for.
std::vector<std::string>* gJournal = nullptr;

// Writes every notification it gets into the journal as "<tag>.<callback>".
class Probe : public Component {
public:
    // A probe that is never given a label reports as "p"; the copy test relies on this.
    std::string label = "p";
    int updates = 0;
    int fixedUpdates = 0;
    bool throwInUpdate = false;
    float lastFixedDelta = -1;
    Ref<SceneObject> target;

    void Mark() { Note("Mark"); }

protected:
    void Note(const char* what) {
        if (gJournal) gJournal->push_back(label + "." + what);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        // Thrown after the count but before the note, so a failing update is counted yet leaves no
        // line in the journal.
        if (throwInUpdate) throw std::runtime_error("probe failure");
        Note("Update");
    }
    // Not written to the journal: the number of fixed steps varies from frame to frame and would
    // upset the exact sequences.
    void FixedUpdate() override {
        ++fixedUpdates;
        lastFixedDelta = engine().deltaTime();
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

public:
    LB_COMPONENT(Probe, lb::Component, (label, updates, throwInUpdate, target), (Mark))
};
LB_REGISTER(Probe)

class LifecycleTest : public lbtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        gJournal = &journal;
    }
    void TearDown() override {
        // The engine goes down first, while the journal still exists, so that any last
        // notifications have somewhere to go. The pointer is cleared before the fixture's members
        // are freed.
        EngineTest::TearDown();
        gJournal = nullptr;
    }
    Probe* AddProbe(SceneObject* o, const std::string& label, bool enabled = true) {
        // Built hidden so the label is set before the first notification.
        bool was = o->activeSelf();
        // On an active object, AddComponent would send Awake at once, under the default label.
        o->SetActive(false);
        auto* p = o->AddComponent<Probe>();
        p->label = label;
        // Also set while hidden, so a probe meant to start disabled never gets an OnEnable.
        p->SetEnabled(enabled);
        // For an object that was active, Awake and any OnEnable arrive inside this call, before
        // the probe is returned.
        o->SetActive(was);
        return p;
    }
    // Empties the journal as it reads it, so each check sees only what happened since the last
    // one.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }
    std::vector<std::string> journal;
};

using Lines = std::vector<std::string>;

TEST_F(LifecycleTest, AwakeComesEvenWhenDisabledAndStartWaitsForEnable) {
    SceneObject* o = Make("O");
    Probe* p = AddProbe(o, "p", false);
    // Awake depends on the object being active, not on the component being enabled.
    EXPECT_EQ(Take(), (Lines{"p.Awake"}));
    Frames(2);
    EXPECT_EQ(Take(), Lines{});
    p->SetEnabled(true);
    EXPECT_EQ(Take(), (Lines{"p.OnEnable"}));
    Frames(1);
    // Start isn't sent on enabling; it waits for the next frame and comes just before the first
    // Update.
    EXPECT_EQ(Take(), (Lines{"p.Start", "p.Update", "p.LateUpdate"}));
}

TEST_F(LifecycleTest, HidingAParentDisablesChildrenAndReshowRepeatsEnableOnly) {
    SceneObject* parent = Make("Parent");
    SceneObject* child = Make("Child", parent);
    AddProbe(child, "c");
    Frames(1);
    Take();
    parent->SetActive(false);
    // Hiding the parent leaves the child's own flag alone; only its effective state changes.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(Take(), (Lines{"c.OnDisable"}));
    Frames(1);
    EXPECT_EQ(Take(), Lines{});
    parent->SetActive(true);
    Frames(1);
    // Awake and Start are sent once in a probe's life, so showing it again brings neither back.
    EXPECT_EQ(Take(), (Lines{"c.OnEnable", "c.Update", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectFirstShownLaterGetsItsAwakeAndStartThen) {
    SceneObject* o = Make("Late");
    o->SetActive(false);
    // The label can be set after adding here because the object is hidden and nothing has been
    // sent yet.
    o->AddComponent<Probe>()->label = "l";
    Frames(5);
    EXPECT_EQ(Take(), Lines{});
    o->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"l.Awake", "l.OnEnable"}));
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"l.Start", "l.Update", "l.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyDisablesAtOnceAndRemovesAtEndOfFrame) {
    SceneObject* o = Make("Doomed");
    SceneObject* kid = Make("Kid", o);
    Probe* p = AddProbe(o, "d");
    AddProbe(kid, "k");
    Frames(1);
    Take();
    // Handles, because the plain pointers can't be used once the frame has removed the objects.
    Ref<SceneObject> handle = o;
    Ref<Probe> probe = p;
    engine->Destroy(o);
    // Disabling goes from parent to child, while the destruction below goes from child to parent.
    EXPECT_EQ(Take(), (Lines{"d.OnDisable", "k.OnDisable"}));
    // Still there, and found, until the end of the frame.
    EXPECT_TRUE(handle.IsLive());
    EXPECT_EQ(engine->Find("Doomed"), o);
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"k.OnDestroy", "d.OnDestroy"}));
    EXPECT_FALSE(handle);
    EXPECT_TRUE(probe == nullptr);
    // Reaching through a handle to something destroyed throws, instead of reading freed memory.
    EXPECT_THROW(probe->label, MissingReferenceError);
    EXPECT_EQ(engine->Find("Doomed"), nullptr);
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsTheObject) {
    SceneObject* o = Make("Keep");
    Probe* a = AddProbe(o, "a");
    AddProbe(o, "b");
    Frames(1);
    Take();
    engine->Destroy(a);
    EXPECT_EQ(Take(), (Lines{"a.OnDisable"}));
    Frames(1);
    // The other probe finishes its frame before the destroyed one gets its last notification.
    EXPECT_EQ(Take(), (Lines{"b.Update", "b.LateUpdate", "a.OnDestroy"}));
    EXPECT_EQ(o->GetComponents<Probe>().size(), 1u);
}

TEST_F(LifecycleTest, AFailingCallbackIsLoggedAndTheFrameGoesOn) {
    SceneObject* o = Make("Broken");
    Probe* bad = AddProbe(o, "bad");
    // Added after the failing probe, to show that updates carry on past the exception.
    AddProbe(Make("Fine"), "fine");
    bad->throwInUpdate = true;
    Frames(1);
    EXPECT_TRUE(Logged("probe failure", LogLevel::Exception));
    // The log entry names both the object and the component type, so the culprit can be found.
    EXPECT_TRUE(Logged("Broken (Probe)", LogLevel::Exception));
    auto lines = Take();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "fine.Update"), lines.end());
    // A failure ends that one callback only; the same component still gets its later ones.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "bad.LateUpdate"), lines.end());
}

TEST_F(LifecycleTest, SceneLoadBuildsEverythingBeforeTheFirstAwake) {
    size_t seenAtFirstAwake = 0;
    engine->RegisterScene("Level", [&](Scene& s) {
        for (int i = 0; i < 3; ++i) {
            SceneObject* o = s.CreateObject("Obj" + std::to_string(i));
            // Labelling after adding works without hiding the object, because nothing wakes until
            // the builder has returned.
            o->AddComponent<Probe>()->label = std::to_string(i);
        }
    });
    // Notes the object count the first time the hook finds the new scene active; a scene woken
    // while half built could show fewer than three.
    engine->frameHooks.push_back([&] {
        if (seenAtFirstAwake == 0 && engine->activeScene()->name() == "Level") seenAtFirstAwake = engine->activeScene()->objects().size();
    });
    engine->LoadScene("level");  // lookup ignores case
    EXPECT_EQ(engine->activeScene()->name(), "Test");  // switches next frame
    Frames(1);
    EXPECT_EQ(engine->activeScene()->name(), "Level");
    // Awake and OnEnable come as a pair for each object in creation order, and every Start waits
    // until all the pairs are done.
    Lines expected{"0.Awake", "0.OnEnable", "1.Awake", "1.OnEnable", "2.Awake", "2.OnEnable", "0.Start", "1.Start", "2.Start"};
    auto lines = Take();
    ASSERT_GE(lines.size(), expected.size());
    // Only the beginning is compared, since the same frame goes on to write update lines.
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + static_cast<long>(expected.size())), expected);
    EXPECT_EQ(seenAtFirstAwake, 3u);

    engine->LoadScene("NoSuchScene");
    // An unknown scene is logged and the current one stays active.
    EXPECT_TRUE(Logged("NoSuchScene", LogLevel::Error));
    Frames(1);
    EXPECT_EQ(engine->activeScene()->name(), "Level");
}

TEST_F(LifecycleTest, SurvivingObjectsOutliveALoadAndLookupsSeeActiveObjectsOnly) {
    engine->RegisterScene("Next", [](Scene& s) { s.CreateObject("InNext"); });
    SceneObject* keeper = Make("Keeper");
    AddProbe(keeper, "keep");
    SceneObject* hidden = Make("Hidden");
    hidden->SetTag("Player");
    hidden->SetActive(false);
    EXPECT_EQ(engine->Find("Hidden"), nullptr);
    EXPECT_EQ(engine->FindWithTag("Player"), nullptr);
    hidden->SetActive(true);
    EXPECT_EQ(engine->FindWithTag("Player"), hidden);
    // Tags must be known to the engine, both when setting one and when searching; an unknown tag
    // throws instead of finding nothing.
    EXPECT_THROW(hidden->SetTag("NoSuchTag"), std::runtime_error);
    EXPECT_THROW(engine->FindWithTag("NoSuchTag"), std::runtime_error);

    engine->DontDestroyOnLoad(keeper);
    engine->LoadScene("Next");
    Frames(1);
    EXPECT_NE(engine->Find("Keeper"), nullptr);
    EXPECT_NE(engine->Find("InNext"), nullptr);
    EXPECT_EQ(engine->Find("Hidden"), nullptr);
    auto lines = Take();
    // The kept object moves across without being switched off and on again.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "keep.OnDisable"), 0);
}

TEST_F(LifecycleTest, InstantiatedCopiesPointAtTheirOwnParts) {
    SceneObject* tmpl = Make("Template");
    SceneObject* part = Make("Part", tmpl);
    // Hidden before the probes are added, so the template itself never writes to the journal.
    tmpl->SetActive(false);
    auto* holder = tmpl->AddComponent<Probe>();
    holder->label = "copy";
    holder->target = part;
    SceneObject* outside = Make("Outside");
    // A second probe on the same object, left with the default label and pointing outside the
    // template.
    tmpl->AddComponent<Probe>()->target = outside;
    SceneObject* copy = engine->Instantiate(*tmpl, {1, 2, 3}, Quaternion::Identity());
    EXPECT_EQ(copy->name, "Template(Clone)");
    EXPECT_FALSE(copy->activeSelf());  // a copy of a hidden template starts hidden
    copy->SetActive(true);
    // The copied label shows that field values were in place before the copy's first Awake.
    EXPECT_EQ(Take(), (Lines{"copy.Awake", "copy.OnEnable", "p.Awake", "p.OnEnable"}));
    ASSERT_NE(copy->FindChild("Part"), nullptr);
    auto probes = copy->GetComponents<Probe>();
    ASSERT_EQ(probes.size(), 2u);
    EXPECT_EQ(probes[0]->target.Get(), copy->FindChild("Part"));  // inside the copy: the copy's part
    EXPECT_EQ(probes[1]->target.Get(), outside);                   // outside: unchanged
    EXPECT_NEAR(copy->transform().position().y, 2, 1e-5);
}

}  // namespace

namespace {

// A kept search must read as a fresh one after every change that could alter what a search
// finds; a change it missed would leave a per-frame reader looking at the wrong objects.
TEST_F(LifecycleTest, KeptSearchesFollowEveryChangeOfWhatASearchFinds) {
    // Both searches are kept across all the steps, so a change that failed to refresh them shows
    // up as a mismatch.
    CachedObjectsOfType<Probe> probes;
    CachedFind byName("Wanted");
    SceneObject* a = Make("A");
    AddProbe(a, "a");
    SceneObject* parent = Make("Parent");
    SceneObject* wanted = nullptr;
    Probe* second = nullptr;
    struct Step {
        const char* change;
        std::function<void()> apply;
    };
    // The steps build on one another, sharing the pointers above by reference: the first sets the
    // probe that the next ones hide, move and destroy. Reordering them could use a pointer before
    // it is set or after its object is gone.
    const std::vector<Step> steps = {
        {"a component added", [&] { second = AddProbe(Make("B"), "b"); }},
        {"its object hidden", [&] { second->object().SetActive(false); }},
        {"shown again", [&] { second->object().SetActive(true); }},
        {"its parent hidden", [&] { second->object().SetParent(parent); parent->SetActive(false); }},
        {"its parent shown", [&] { parent->SetActive(true); }},
        {"the component destroyed", [&] { engine->Destroy(second); }},
        {"the frame ends", [&] { Frames(1); }},
        {"an object created by name", [&] { wanted = Make("Wanted"); }},
        {"a copy made", [&] { engine->Instantiate(*a); }},
        {"the object destroyed", [&] { engine->Destroy(a); }},
        {"after the frame", [&] { Frames(1); }},
        {"the named one destroyed", [&] { engine->Destroy(wanted); Frames(1); }},
        {"a scene loaded", [&] { engine->RegisterScene("Next", [](Scene& s) { s.CreateObject("Wanted"); }); engine->LoadSceneNow("Next"); }},
    };
    // Turns the kept handles into plain pointers, so the comparison covers both the contents and
    // the order.
    auto fresh = [&] {
        std::vector<Probe*> out;
        for (const Ref<Probe>& p : probes.Get(*engine)) out.push_back(p.Get());
        return out;
    };
    for (const Step& step : steps) {
        step.apply();
        EXPECT_EQ(fresh(), engine->FindObjectsOfType<Probe>()) << "after " << step.change;
        EXPECT_EQ(probes.First(*engine), engine->FindObjectOfType<Probe>()) << "after " << step.change;
        EXPECT_EQ(byName.Get(*engine), engine->Find("Wanted")) << "after " << step.change;
    }
    const uint64_t before = engine->structureVersion();
    // The earlier object was destroyed in the steps, so the pointer is given a new one before it
    // is used again.
    a = Make("C");
    const uint64_t created = engine->structureVersion();
    a->transform().SetPosition({1, 2, 3});
    Frames(2);
    EXPECT_NE(created, before);
    // The version must hold still here, or kept searches would be redone every frame for nothing.
    EXPECT_EQ(engine->structureVersion(), created) << "moving and running frames change no search";
    a->SetTag("Player");
    EXPECT_NE(engine->structureVersion(), created) << "a search by tag finds it now";
}

}  // namespace
