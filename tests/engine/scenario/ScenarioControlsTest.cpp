/*
 * Drives a small scene through JSON scenario steps and checks the report that comes back.
 * BuildControlRoom sets up input sources, buttons and value controls, and small components turn
 * each input into fields, text and sounds that later steps can read. Run wraps the steps into a
 * scenario, parses it and hands it to a ScenarioRunner on the fixture's engine. The tests tell
 * apart steps that pass, steps that are understood but fail, and malformed steps that end the run.
 * Object, component, field and clip names are repeated as plain text in the steps, so a rename
 * here must be made there too.
 */
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/scenario/Scenario.h"
#include "engine/ui/UI.h"
#include "support/EngineFixture.h"

using namespace lb;

namespace {

// Walks on the named axes and looks with the touchpad, as the player controller does: a footstep
// every 30th frame of forward walking.
class AxisWalker : public Component {
public:
    // Update uses this without a check, so the scene builder has to set it before the first
    // footstep is due.
    Ref<AudioSource> speaker;
    int frames = 0;
    // Never reset when walking stops, so the footstep rhythm carries on from one walk to the next.
    int forwardFrames = 0;
    // Holds the axis as the last Update saw it. After a joystick step ends, a check needs one more
    // frame before it can read 0 here.
    float vertical = 0;
    float lookX = 0, lookY = 0;

protected:
    void Update() override {
        ++frames;
        InputState& input = InputState::Of(engine());
        vertical = input.GetAxis("Vertical");
        // The conditions short-circuit, so the counter grows only while the sideways axis is
        // exactly 0 and the forward axis is positive. It is raised before the modulo test: 60 such
        // frames play a footstep at counts 30 and 60, and none at the very start.
        if (input.GetAxis("Horizontal") == 0 && vertical > 0 && ++forwardFrames % 30 == 0)
            speaker->PlayOneShot(AudioSystem::Of(engine()).FindClip("Footstep"));
        // With no touchpad the look values stay as they are. Each frame adds the pad's raw value
        // with no time factor, so 10 frames at x = 3 give 30.
        if (Touchpad* pad = input.touchpad()) lookX += pad->Horizontal(), lookY += pad->Vertical();
    }

public:
    LB_COMPONENT(AxisWalker, lb::Component, (speaker, frames, forwardFrames, vertical, lookX, lookY), ())
};
LB_REGISTER(AxisWalker)

// A game-style button handler: acts on pointer down, notes the frames of down and up.
class PressCounter : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    // The speaker and the prompt are both used unchecked in OnPointerDown, so they must be set
    // before the first press.
    Ref<AudioSource> speaker;
    Ref<Text> prompt;
    // Downs and ups count the raw pointer calls, while clicks counts what the Button itself
    // reports. Keeping them apart shows whether a press reached the handlers, the button or both.
    int downs = 0, ups = 0, clicks = 0;
    // Stays -1 until the first release, so a press without a release cannot pass for a hold of 0
    // frames.
    int heldFrames = -1;

    void OnPointerDown(const PointerEventData&) override {
        ++downs;
        // The hold is measured in engine frames and not in game time, so it can still be checked
        // when the time scale is 0.
        downFrame_ = engine().frameCount();
        speaker->PlayOneShot(AudioSystem::Of(engine()).FindClip("Click"));
        prompt->text = "<b>Pressed</b> " + std::to_string(downs);
    }
    void OnPointerUp(const PointerEventData&) override {
        ++ups;
        heldFrames = static_cast<int>(engine().frameCount() - downFrame_);
    }

protected:
    void Start() override {
        // The listener captures this component, which sits on the same object as the button it
        // listens to.
        if (Button* b = GetComponent<Button>()) b->onClick.AddListener([this] { ++clicks; });
    }

private:
    int64_t downFrame_ = 0;

public:
    LB_COMPONENT(PressCounter, lb::Component, (speaker, prompt, downs, ups, clicks, heldFrames), ())
};
LB_REGISTER(PressCounter)

// Counts value-changed events of the controls and hides a button in its per-frame pass when armed.
class ControlProbe : public Component {
public:
    Ref<SceneObject> hideTarget;
    // Set from a scenario step through the field list below; the next Update acts on it.
    bool armed = false;
    int sliderEvents = 0, toggleEvents = 0, dropdownEvents = 0;
    // Starts below the slider's range of 0 to 15, so an event that never came cannot look like a
    // real value.
    float lastSlider = -1;

protected:
    void Update() override {
        // Clearing the flag in the same pass makes this happen once per arming. The order matters
        // to the press test: the button is still shown when the step picks it, and this update
        // hides it before the press arrives.
        if (armed) hideTarget->SetActive(false), armed = false;
    }

public:
    LB_COMPONENT(ControlProbe, lb::Component, (hideTarget, armed, sliderEvents, toggleEvents, dropdownEvents, lastSlider), ())
};
LB_REGISTER(ControlProbe)

SceneObject* Box(Scene& s, const std::string& name, SceneObject* parent) {
    // The Image gives the object a graphic, and the controls are added on top by the caller.
    SceneObject* o = s.CreateObject(name, parent);
    o->AddComponent<RectTransform>();
    o->AddComponent<Image>();
    return o;
}

void BuildControlRoom(Scene& s) {
    // The handlers look clips up by these names at the moment they play, so the clips have to be
    // registered before the first press or footstep.
    AudioSystem& audio = AudioSystem::Of(s.engine());
    audio.AddClip(std::make_shared<AudioClip>("Footstep", 0.3f));
    audio.AddClip(std::make_shared<AudioClip>("Click", 0.1f));

    s.CreateObject("Joystick")->AddComponent<Joystick>();
    s.CreateObject("Touchpad")->AddComponent<Touchpad>();
    auto* speaker = s.CreateObject("Speaker")->AddComponent<AudioSource>();
    // Keeps the source silent on its own, so the sound counts in the steps come from the footstep
    // and click handlers alone.
    speaker->playOnAwake = false;
    s.CreateObject("Walker")->AddComponent<AxisWalker>()->speaker = speaker;

    SceneObject* canvas = s.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    // Carries no button or press handler, and neither does the canvas above it, which is what the
    // case of a press that nothing takes relies on.
    auto* prompt = s.CreateObject("TextAim", canvas)->AddComponent<Text>();
    auto button = [&](const std::string& name) {
        SceneObject* o = Box(s, name, canvas);
        o->AddComponent<Button>();
        auto* c = o->AddComponent<PressCounter>();
        c->speaker = speaker;
        c->prompt = prompt;
        return o;
    };
    // A hidden panel with a button of the same name, made first: steps go to the shown one.
    SceneObject* shop = Box(s, "ShopPanel", canvas);
    shop->SetActive(false);
    // Hidden through its parent and not switched off itself, so finding the shown button means
    // looking at the whole parent chain. It has no PressCounter, so steps that read that
    // component's fields cannot be satisfied by this one.
    SceneObject* shopButton = Box(s, "ButtonInteract", shop);
    shopButton->AddComponent<Button>();
    SceneObject* interact = button("ButtonInteract");
    // Still has a PressCounter, which would record a press that got through. The last check of the
    // failure test relies on that counter staying 0.
    button("ButtonLocked")->GetComponent<Button>()->interactable = false;
    button("ButtonHidden")->SetActive(false);

    auto* probe = s.CreateObject("Probe")->AddComponent<ControlProbe>();
    // The shown button, not its namesake in the shop panel, so arming the probe affects the one
    // that the press steps use.
    probe->hideTarget = interact;
    auto* slider = Box(s, "Slider", canvas)->AddComponent<Slider>();
    // Range, rounding and starting value are set before the listener is added. The first two can
    // fire the event when they reapply the value, and the test expects a count of 0 until a step
    // really changes the slider.
    slider->SetMaxValue(15);
    slider->SetWholeNumbers(true);
    slider->SetValueWithoutNotify(8);
    slider->onValueChanged.AddListener([probe](float v) { ++probe->sliderEvents, probe->lastSlider = v; });
    auto* toggle = Box(s, "Toggle", canvas)->AddComponent<Toggle>();
    toggle->onValueChanged.AddListener([probe](bool) { ++probe->toggleEvents; });
    SceneObject* dropObj = Box(s, "Quality", canvas);
    auto* dropdown = dropObj->AddComponent<Dropdown>();
    dropdown->options = {"Low", "Medium", "High"};
    dropdown->captionText = s.CreateObject("Label", dropObj)->AddComponent<Text>();
    // Filling the options does not touch the caption by itself, so it is refreshed once the
    // options and the caption text are both in place.
    dropdown->RefreshShownValue();
    dropdown->onValueChanged.AddListener([probe](int) { ++probe->dropdownEvents; });
}

class ScenarioControlsTest : public lbtest::EngineTest {
protected:
    // The name must match the one that Run writes into the scenario text.
    void ConfigureEngine(Engine& e) override { e.RegisterScene("ControlRoom", BuildControlRoom); }

    ScenarioReport Run(const std::string& steps) {
        ScenarioError err;
        auto s = ParseScenario("{\"scene\": \"ControlRoom\", \"steps\": [\n" + steps + "\n]}", err);
        EXPECT_TRUE(s) << err.reason;
        // The expectation above does not stop the function, so this return keeps an empty result
        // from being dereferenced.
        if (!s) return {};
        ScenarioRunner runner(*engine);
        return runner.Run(*s);
    }
};

std::string Describe(const ScenarioReport& r) { return r.ToJson().dump(2); }

// One second of joystick is 60 frames, which gives 60 forward frames and two footsteps. The
// single-frame waits prove that input ends with its step: the forward axis is back at 0, and the
// look total stays at 10 * 3 = 30 and does not grow to 33. A press without a hold lasts one frame,
// and a hold of 0.5 seconds lasts 30.
TEST_F(ScenarioControlsTest, InputsButtonsAndControlsDriveTheSceneAndAreChecked) {
    // The value controls count changes, not steps. Setting the slider to 8, where it already
    // stands, fires nothing, and 10.5 rounds to the even 10 and fires once. The toggle starts on,
    // so only the second toggle step changes it. Choosing "High" and then index 2 picks the same
    // option, so one event is expected.
    ScenarioReport r = Run(R"js(
        {"do": "joystick", "x": 0, "y": 1, "seconds": 1},
        {"expect": "field", "object": "Walker", "component": "AxisWalker", "field": "forwardFrames", "equals": 60},
        {"expect": "sound", "clip": "Footstep", "since": "step", "count": 2},
        {"do": "wait", "frames": 1},
        {"expect": "field", "object": "Walker", "component": "AxisWalker", "field": "vertical", "equals": 0},
        {"expect": "sound", "clip": "Footstep", "since": "step", "count": 0},
        {"expect": "sound", "clip": "Footstep", "object": "Speaker", "since": "start", "count": 2},
        {"do": "touchpad", "x": 3, "y": -1.5, "frames": 10},
        {"do": "wait", "frames": 1},
        {"expect": "field", "object": "Walker", "component": "AxisWalker", "field": "lookX", "equals": 30},
        {"expect": "field", "object": "Walker", "component": "AxisWalker", "field": "lookY", "equals": -15},

        {"do": "press", "object": "ButtonInteract"},
        {"expect": "field", "object": "ButtonInteract", "component": "PressCounter", "field": "downs", "equals": 1},
        {"expect": "field", "object": "ButtonInteract", "component": "PressCounter", "field": "ups", "equals": 1},
        {"expect": "field", "object": "ButtonInteract", "component": "PressCounter", "field": "clicks", "equals": 1},
        {"expect": "field", "object": "ButtonInteract", "component": "PressCounter", "field": "heldFrames", "equals": 1},
        {"expect": "text", "object": "TextAim", "equals": "<b>Pressed</b> 1"},
        {"expect": "text", "object": "TextAim", "plain": true, "equals": "Pressed 1"},
        {"expect": "sound", "clip": "Click", "since": "step"},
        {"do": "press", "object": "ButtonInteract", "hold": 0.5},
        {"expect": "field", "object": "ButtonInteract", "component": "PressCounter", "field": "heldFrames", "equals": 30},
        {"expect": "text", "object": "TextAim", "contains": "2"},

        {"do": "slider", "object": "Slider", "value": 8},
        {"expect": "field", "object": "Probe", "component": "ControlProbe", "field": "sliderEvents", "equals": 0},
        {"do": "slider", "object": "Slider", "value": 10.5},
        {"expect": "field", "object": "Probe", "component": "ControlProbe", "field": "lastSlider", "equals": 10},
        {"expect": "field", "object": "Probe", "component": "ControlProbe", "field": "sliderEvents", "equals": 1},
        {"do": "toggle", "object": "Toggle", "value": true},
        {"do": "toggle", "object": "Toggle", "value": false},
        {"expect": "field", "object": "Probe", "component": "ControlProbe", "field": "toggleEvents", "equals": 1},
        {"do": "dropdown", "object": "Quality", "option": "High"},
        {"do": "dropdown", "object": "Quality", "value": 2},
        {"expect": "text", "object": "Label", "equals": "High"},
        {"expect": "field", "object": "Probe", "component": "ControlProbe", "field": "dropdownEvents", "equals": 1},
        {"expect": "sound", "clip": "Click", "since": "start", "greater": 1}
    )js");
    EXPECT_TRUE(r.passed) << Describe(r);
    EXPECT_FALSE(r.malformed);
}

// With the time scale at 0, seconds in steps still turn into frames at 60 a second: 0.5 gives 30
// and 0.25 gives 15. Joystick, hold and wait make 30 + 15 + 60 = 105 frames, so the expected 107
// also pins the two frames run outside those spans. Adding a frame to any step changes this
// number.
TEST_F(ScenarioControlsTest, FrozenTimeHoldsInputsForRealSeconds) {
    ScenarioReport r = Run(R"js(
        {"do": "timescale", "value": 0},
        {"do": "joystick", "x": 0, "y": 0.5, "seconds": 0.5},
        {"expect": "field", "object": "Walker", "component": "AxisWalker", "field": "forwardFrames", "equals": 30},
        {"do": "press", "object": "ButtonInteract", "hold": 0.25},
        {"expect": "field", "object": "ButtonInteract", "component": "PressCounter", "field": "heldFrames", "equals": 15},
        {"do": "wait", "seconds": 1},
        {"expect": "field", "object": "Walker", "component": "AxisWalker", "field": "frames", "equals": 107}
    )js");
    EXPECT_TRUE(r.passed) << Describe(r);
}

// What the player could not do, or did not see or hear, fails the step (exit 1) and says why.
TEST_F(ScenarioControlsTest, UnusableControlsAndMissedChecksFailNamingWhat) {
    // Several steps may lead up to the failure, but the failing one has to come last, because the
    // loop looks at the last report entry. The detail is a fragment of the message, not the whole
    // of it.
    struct Case {
        const char* steps;
        const char* detail;
    } cases[] = {
        {R"({"do": "press", "object": "ButtonLocked"})", "the button \"ButtonLocked\" is not interactable"},
        {R"({"do": "press", "object": "ButtonHidden"})", "the button \"ButtonHidden\" is hidden"},
        {R"({"do": "press", "object": "ButtonGone"})", "no object \"ButtonGone\""},
        {R"({"do": "press", "object": "TextAim"})", "nothing on \"TextAim\" or above it takes a press"},
        {R"({"do": "set", "object": "Probe", "component": "ControlProbe", "field": "armed", "value": true},
            {"do": "press", "object": "ButtonInteract"})",
         "the button \"ButtonInteract\" was hidden before the press reached it"},
        {R"({"do": "show", "object": "Slider", "active": false},
            {"do": "slider", "object": "Slider", "value": 3})", "the slider \"Slider\" is hidden"},
        {R"({"do": "set", "object": "Toggle", "component": "Toggle", "field": "interactable", "value": false},
            {"do": "toggle", "object": "Toggle", "value": false})", "the toggle \"Toggle\" is not interactable"},
        {R"({"do": "slider", "object": "TextAim", "value": 3})", "no slider on \"TextAim\""},
        {R"({"do": "dropdown", "object": "Quality", "option": "Ultra"})", "has no option \"Ultra\"; it has [\"Low\",\"Medium\",\"High\"]"},
        {R"({"do": "dropdown", "object": "Quality", "value": 3})", "has 3 options"},
        {R"({"do": "show", "object": "Joystick", "active": false},
            {"do": "joystick", "y": 1, "seconds": 1})", "there is no active joystick in the scene"},
        {R"({"expect": "text", "object": "TextAim", "equals": "Hello"})", "expected \"Hello\", got \"\""},
        {R"({"expect": "text", "object": "Walker", "contains": "x"})", "no Text on \"Walker\""},
        {R"({"do": "press", "object": "ButtonInteract"},
            {"expect": "sound", "clip": "Click", "count": 2})",
         "\"Click\": expected 2 play(s), got 1 since the start; played: Click x1"},
        {R"({"expect": "sound", "clip": "Footstep"})", "never played since the start; played: nothing"},
    };
    // The cases share one engine, and each run loads the scene afresh. The last case shows that
    // the sound history starts over as well: it expects nothing played, although the case before
    // it played a click.
    for (const Case& c : cases) {
        ScenarioReport r = Run(c.steps);
        EXPECT_FALSE(r.passed) << c.steps;
        // A refused control is a failed step, not a malformed one; the two lead to different exit
        // codes.
        EXPECT_FALSE(r.malformed) << c.steps;
        ASSERT_FALSE(r.steps.empty());
        EXPECT_NE(r.steps.back().detail.find(c.detail), std::string::npos) << c.steps << "\n" << Describe(r);
    }
    // A refused press reaches no handler.
    ScenarioReport r = Run(R"js(
        {"do": "press", "object": "ButtonLocked"},
        {"expect": "field", "object": "ButtonLocked", "component": "PressCounter", "field": "downs", "equals": 0},
        {"expect": "sound", "clip": "Click", "count": 0}
    )js");
    // Entry 0 is the scene load and entry 1 the refused press, so 2 and 3 are the two checks. They
    // have results at all because a failed step, unlike a malformed one, does not end the run.
    EXPECT_TRUE(r.steps[2].ok && r.steps[3].ok) << Describe(r);
}

// Steps the runner cannot understand stop the scenario as malformed (exit 2) with the line.
TEST_F(ScenarioControlsTest, MalformedStepsNameTheLineAndReason) {
    // Each case is a single step, and its reason is a fragment of the expected message. The text
    // still parses as a scenario; it is the runner that rejects the step when it gets there.
    struct Case {
        const char* step;
        const char* reason;
    } cases[] = {
        {R"({"do": "joystick", "x": 0, "y": 2, "seconds": 1})", "\"y\" must lie between -1 and 1"},
        {R"({"do": "joystick", "x": 0, "y": 1})", "say how long: \"seconds\" or \"frames\""},
        {R"({"do": "touchpad", "x": "left", "seconds": 1})", "\"x\" must be a number"},
        {R"({"do": "wait", "frames": 1, "seconds": 1})", "not both"},
        {R"({"do": "wait", "frames": 2.5})", "\"frames\" must be a whole number"},
        {R"({"do": "wait", "seconds": -1})", "\"seconds\" must be a number from 0 to 3600"},
        // Beyond any real scenario: these hung the runner or overflowed its frame counter.
        {R"({"do": "wait", "seconds": 1e9})", "\"seconds\" must be a number from 0 to 3600"},
        {R"({"do": "wait", "seconds": 1e300, "until": {"expect": "scene", "equals": "x"}})", "\"seconds\" must be a number from 0 to 3600"},
        {R"({"do": "wait", "frames": 1e300})", "\"frames\" must be a whole number from 0 to 10000000"},
        {R"({"do": "press", "object": "ButtonInteract", "hold": 1e300})", "\"hold\" must be a number of seconds from 0 to 3600"},
        {R"({"do": "press"})", "\"object\" (a text) is missing"},
        {R"({"do": "press", "object": "ButtonInteract", "hold": -1})", "\"hold\" must be"},
        {R"({"do": "slider", "object": "Slider"})", "\"value\" (a number) is missing"},
        {R"({"do": "toggle", "object": "Toggle", "value": 1})", "\"value\" (true or false)"},
        {R"({"do": "dropdown", "object": "Quality"})", "\"value\" (its index) or its \"option\""},
        {R"({"do": "dropdown", "object": "Quality", "value": 1.5})", "whole number"},
        {R"({"do": "show", "object": "Slider", "active": "no"})", "\"active\" must be true or false"},
        {R"({"expect": "text", "object": "TextAim"})", "say what to expect"},
        {R"({"expect": "text", "object": "TextAim", "contains": 3})", "\"contains\" (a text) is missing"},
        {R"({"expect": "text", "object": "TextAim", "plain": 1, "equals": ""})", "\"plain\" must be true or false"},
        {R"({"expect": "field", "object": "Walker", "component": "AxisWalker", "field": "frames", "near": [1]})", "\"near\" takes"},
        {R"({"expect": "field", "object": "Walker", "component": "AxisWalker", "field": "frames", "greater": "1"})", "\"greater\" must be a number"},
        {R"({"expect": "sound", "count": 1})", "\"clip\" (a text) is missing"},
        {R"({"expect": "sound", "clip": "Click", "since": "yesterday"})", "\"since\" is \"start\" or \"step\""},
        {R"({"expect": "sound", "clip": "Click", "count": -1})", "\"count\" must be a whole number >= 0"},
    };
    for (const Case& c : cases) {
        ScenarioReport r = Run(std::string("{\"do\": \"wait\", \"frames\": 1},\n") + c.step + ",\n{\"expect\": \"scene\", \"equals\": \"ControlRoom\"}");
        EXPECT_TRUE(r.malformed) << c.step;
        // Exactly three entries prove that the check after the bad step was not run. The assertion
        // also guards the back() calls below.
        ASSERT_EQ(r.steps.size(), 3u) << c.step << "\n" << Describe(r);  // the load, the wait, the bad step
        EXPECT_EQ(r.steps.back().line, 3) << c.step;
        EXPECT_NE(r.steps.back().detail.find(c.reason), std::string::npos) << c.step << "\n" << r.steps.back().detail;
    }
}

}  // namespace
