// Scenario steps that play the part of the player's fingers (joystick, touchpad, buttons, value
// controls) and the checks on what the player would see and hear (texts, sounds).
#include <cmath>
#include <deque>
#include <map>
#include <sstream>

#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/scenario/Scenario.h"
#include "engine/ui/UI.h"

namespace lb {

namespace {

// Value changes made by a scenario happen in the frame's input phase, where a touch on the control
// would make them, so listeners see the same frame state as with a real finger.
class ScenarioInputQueue : public EngineSystem {
public:
    // Created on first use and owned by the engine from then on, so a scenario that never sets a
    // toggle or drop-down adds no extra system. Later calls find the same queue again.
    static ScenarioInputQueue& Of(Engine& e) {
        if (auto* q = e.GetSystem<ScenarioInputQueue>()) return *q;
        return e.AddSystem(std::make_unique<ScenarioInputQueue>());
    }
    SystemOrder order() const override { return SystemOrder::ScenarioInput; }
    void Push(std::function<void()> fn) { queue_.push_back(std::move(fn)); }
    // Each function is moved out and popped before it runs, so one that pushes another change
    // leaves the queue intact; the loop then runs the new change in the same input phase. Changes
    // run in the order they were pushed.
    void ProcessInput() override {
        while (!queue_.empty()) {
            auto fn = std::move(queue_.front());
            queue_.pop_front();
            fn();
        }
    }

private:
    std::deque<std::function<void()>> queue_;
};

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// -1..1 stick deflection; 0 when absent.
float Deflection(const Json& st, const char* key) {
    // A missing key gives 0, so a step may name just one axis. The test is written as a negated
    // range, which would also turn away a NaN, since every comparison with NaN is false. The exact
    // ends -1 and 1 are accepted.
    double v = StepNumber(st, key, 0.0);
    if (!(v >= -1 && v <= 1)) throw ScenarioStepMalformed(std::string("\"") + key + "\" must lie between -1 and 1");
    return static_cast<float>(v);
}

// The component of type T on the object the step names, or (without "object") the fallback.
template <class T>
T* StepTarget(Engine& e, const Json& st, T* fallback, const char* kind, std::string& why) {
    // `why` must arrive empty: the last line takes any text in it as failure. A fallback is
    // returned as it is, while a component named by "object" must also be active and enabled.
    if (!st.contains("object")) {
        if (!fallback) why = std::string("there is no active ") + kind + " in the scene";
        return fallback;
    }
    std::string name = StepText(st, "object");
    SceneObject* o = FindScenarioObject(e, name);
    T* t = o ? o->GetComponent<T>() : nullptr;
    // The chain goes from the object to its component to its state, so each test may use the
    // pointer the one before it found, and the message names the first thing that is missing.
    if (!o) why = "no object " + Quoted(name);
    else if (!t) why = std::string("no ") + kind + " on " + Quoted(name);
    else if (!t->isActiveAndEnabled()) why = std::string("the ") + kind + " on " + Quoted(name) + " is hidden or disabled";
    return why.empty() ? t : nullptr;
}

// Whether a press on `o` reaches anything: a pointer-down handler on it or above it, or a button
// that would take the click on release (the way the UI system routes a press).
bool TakesPress(const SceneObject& o) {
    // The walk starts at the object itself and goes up to the root, so a label inside a button
    // counts as pressable because of its parent. Disabled handlers and buttons are passed over.
    for (const SceneObject* p = &o; p; p = p->parent())
        for (const auto& c : p->components())
            if (c->isActiveAndEnabled() && (dynamic_cast<IPointerDownHandler*>(c.get()) || dynamic_cast<Button*>(c.get())))
                return true;
    return false;
}

// A value control the player could use now: shown, enabled and interactable; else why not.
template <class Control>
Control* UsableControl(Engine& e, const Json& st, const char* kind, std::string& why) {
    std::string name = StepText(st, "object");
    SceneObject* o = FindScenarioObject(e, name);
    Control* c = o ? o->GetComponent<Control>() : nullptr;
    // The order matters: object and component are proved to exist before their state is read. A
    // null result always comes with a reason in `why`, which the callers return as the failed
    // step's detail.
    if (!o) why = "no object " + Quoted(name);
    else if (!c) why = std::string("no ") + kind + " on " + Quoted(name);
    else if (!o->activeInHierarchy()) why = std::string("the ") + kind + " " + Quoted(name) + " is hidden";
    else if (!c->enabled()) why = std::string("the ") + kind + " " + Quoted(name) + " is disabled";
    else if (!c->interactable) why = std::string("the ") + kind + " " + Quoted(name) + " is not interactable";
    return why.empty() ? c : nullptr;
}

// Runs frames while the finger stays down, so that it lifts in the first frame at least `seconds`
// after the frame of the press (game time; real time while time is frozen).
void HoldFor(ScenarioRunner& runner, Engine& e, double seconds) {
    // Both clocks are noted after the frame that carried the press, so the hold is measured from
    // that frame. Real time is needed for a scene that freezes the game while the finger is down.
    const double downGame = e.time(), downReal = e.unscaledTime();
    const float step = static_cast<float>(runner.frameSeconds());
    // An upper limit on frames, for game time that runs very slowly. With 0.125 s frames and a
    // 0.25 s hold it is 2 * 100 + 4 = 204, so at most 203 frames run before the finger lifts
    // regardless. The 4 keeps the limit above zero for a hold of 0.
    int64_t guard = static_cast<int64_t>(std::ceil(seconds / runner.frameSeconds())) * 100 + 4;
    // Looks one frame ahead, because the release is queued after this function and handled in the
    // following frame. At normal speed, with 0.125 s frames and a 0.25 s hold, one frame runs here
    // and the release falls in the next, 0.25 s after the press. The 1e-9 absorbs rounding in the
    // summed times, which could otherwise cost an extra frame.
    auto nextFrameReaches = [&] {
        double game = e.time() + std::min(step * e.timeScale(), Engine::kMaximumDeltaTime);
        double real = e.unscaledTime() + runner.frameSeconds();
        return game + 1e-9 >= downGame + seconds || (e.timeScale() == 0 && real + 1e-9 >= downReal + seconds);
    };
    while (!nextFrameReaches() && --guard > 0) runner.RunFrame();
}

std::string Press(ScenarioRunner& runner, Engine& e, const Json& st) {
    std::string name = StepText(st, "object");
    std::optional<double> hold;
    if (st.contains("hold")) {
        // The range is checked before the scene is touched, so a bad "hold" is reported as
        // malformed whatever the scene looks like. The upper bound also keeps the frame limit
        // computed in HoldFor within its integer.
        hold = StepNumber(st, "hold");
        if (!(*hold >= 0 && *hold <= kMaxScenarioSeconds))
            throw ScenarioStepMalformed("\"hold\" must be a number of seconds from 0 to 3600");
    }
    SceneObject* o = FindScenarioObject(e, name);
    if (!o) return "no object " + Quoted(name);
    if (!o->activeInHierarchy()) return "the button " + Quoted(name) + " is hidden";
    // The button may sit on a parent, as when the step names a button's label. This check gives a
    // clear reason up front; HandleUp would otherwise just skip the click of a button that is not
    // interactable.
    if (Button* b = o->GetComponentInParent<Button>(); b && !b->interactable)
        return "the button " + Quoted(name) + " is not interactable";
    if (!TakesPress(*o)) return "nothing on " + Quoted(name) + " or above it takes a press";

    UISystem& ui = UISystem::Of(e);
    // Frames run between press and release, and a listener may destroy the object in them. The Ref
    // then yields null, where the raw pointer would dangle.
    Ref<SceneObject> target(o);
    // Counted before the press is queued. UISystem adds a pointer only when it handles the press
    // in the next frame, and a press on an object that has become inactive adds none, so an
    // unchanged count means it did not land.
    size_t held = ui.activePointerCount();
    int pointer = ui.Press(*o);
    runner.RunFrame();
    // Something earlier in the frame may have hidden it; then the press never landed.
    if (ui.activePointerCount() <= held) return "the button " + Quoted(name) + " was hidden before the press reached it";
    if (hold) HoldFor(runner, e, *hold);
    if (SceneObject* t = target.Get()) ui.Release(*t);
    else ui.PointerUp(pointer, {});  // destroyed while held: just lift the finger
    // Release and PointerUp only queue the lift; this frame handles it, so the click and its
    // listeners have run before the next step begins.
    runner.RunFrame();
    return std::string();
}

std::string MoveSlider(ScenarioRunner& runner, Engine& e, const Json& st) {
    // Read before the slider is looked up, so a missing number counts as a malformed step and not
    // as a failed one.
    double value = StepNumber(st, "value");
    std::string why;
    Slider* s = UsableControl<Slider>(e, st, "slider", why);
    if (!s) return why;
    // This only queues the drag. UISystem turns it into a press and release in the input phase of
    // the frame run next, so a check in the following step sees the new value.
    UISystem::Of(e).DragSlider(*s, static_cast<float>(value));
    runner.RunFrame();
    return std::string();
}

std::string SetToggle(ScenarioRunner& runner, Engine& e, const Json& st) {
    // A strict boolean is required: 1 or "true" makes the step malformed. This is tested before
    // the scene is searched.
    if (!st.contains("value") || !st["value"].is_boolean()) throw ScenarioStepMalformed("\"value\" (true or false) is missing");
    bool on = st["value"].get<bool>();
    std::string why;
    Toggle* t = UsableControl<Toggle>(e, st, "toggle", why);
    if (!t) return why;
    // The change waits for the frame's input phase, and earlier input in that phase may hide or
    // destroy the toggle. So the function holds a Ref and tests the state again. A toggle lost in
    // between is left alone and the step still holds.
    ScenarioInputQueue::Of(e).Push([ref = Ref<Toggle>(t), on] {
        if (Toggle* t = ref.Get(); t && t->isActiveAndEnabled()) t->SetIsOn(on);
    });
    runner.RunFrame();
    return std::string();
}

std::string ChooseOption(ScenarioRunner& runner, Engine& e, const Json& st) {
    // The two tests are equal when both keys are given or both are missing, and each case leaves
    // the choice unclear. Past this point exactly one of them is present.
    if (st.contains("value") == st.contains("option"))
        throw ScenarioStepMalformed("give the option's \"value\" (its index) or its \"option\" text");
    std::optional<double> v;
    std::string text;
    if (st.contains("value")) {
        v = StepNumber(st, "value");
        if (*v != std::floor(*v)) throw ScenarioStepMalformed("\"value\" must be a whole number (the option's index)");
    } else {
        text = StepText(st, "option");
    }
    std::string why;
    Dropdown* d = UsableControl<Dropdown>(e, st, "dropdown", why);
    if (!d) return why;
    const std::string name = st["object"].get<std::string>();
    int index = -1;
    if (v) {
        // Compared as doubles before the cast, so a huge number cannot overflow the int. With
        // three options, 2 is accepted, while 3 and -1 fail the step with a message that gives the
        // count.
        if (*v < 0 || *v >= static_cast<double>(d->options.size()))
            return "the dropdown " + Quoted(name) + " has " + std::to_string(d->options.size()) + " options; there is no option " +
                   Json(*v).dump();
        index = static_cast<int>(*v);
    } else {
        // The loop stops at the first match, so of two options with equal text the earlier one is
        // chosen. The text must match exactly, and a miss lists what the drop-down does offer.
        for (size_t i = 0; i < d->options.size() && index < 0; ++i)
            if (d->options[i] == text) index = static_cast<int>(i);
        if (index < 0) return "the dropdown " + Quoted(name) + " has no option " + Quoted(text) + "; it has " + Json(d->options).dump();
    }
    ScenarioInputQueue::Of(e).Push([ref = Ref<Dropdown>(d), index] {
        if (Dropdown* d = ref.Get(); d && d->isActiveAndEnabled()) d->SetValue(index);
    });
    runner.RunFrame();
    return std::string();
}

std::string HoldJoystick(ScenarioRunner& runner, Engine& e, const Json& st) {
    // All fields are read before the stick is looked up. SpanOf is told that the span is required,
    // so a step without "frames" or "seconds" is malformed.
    float x = Deflection(st, "x"), y = Deflection(st, "y");
    ScenarioSpan span = ScenarioRunner::SpanOf(st, true);
    std::string why;
    Joystick* j = StepTarget<Joystick>(e, st, InputState::Of(e).joystick(), "joystick", why);
    if (!j) return why;
    // The finger stays on this stick for the whole span, whatever else happens to the scene.
    Ref<Joystick> stick(j);
    // The direction is set again ahead of each frame of the span. If the scene destroys the stick
    // midway, the frames still run and the calls simply stop.
    runner.RunSpan(span, [&] {
        if (Joystick* s = stick.Get()) s->SetDirection(x, y);
    });
    // The release comes after the last frame of the span and no frame follows it here, so the
    // scene first runs with the stick let go in the frames of a later step.
    if (Joystick* s = stick.Get()) s->Release();
    return std::string();
}

std::string SwipeTouchpad(ScenarioRunner& runner, Engine& e, const Json& st) {
    // Unlike the joystick's deflection these are not limited to -1..1, and a missing axis counts
    // as 0. The same amounts are passed to SetDrag ahead of each frame, so a longer span repeats
    // the drag more often.
    float dx = static_cast<float>(StepNumber(st, "x", 0.0)), dy = static_cast<float>(StepNumber(st, "y", 0.0));
    ScenarioSpan span = ScenarioRunner::SpanOf(st, true);
    std::string why;
    Touchpad* p = StepTarget<Touchpad>(e, st, InputState::Of(e).touchpad(), "touchpad", why);
    if (!p) return why;
    Ref<Touchpad> pad(p);
    runner.RunSpan(span, [&] {
        if (Touchpad* t = pad.Get()) t->SetDrag(dx, dy);
    });
    return std::string();
}

std::string ExpectText(Engine& e, const Json& st) {
    std::string name = StepText(st, "object");
    bool plain = false;
    if (st.contains("plain")) {
        if (!st["plain"].is_boolean()) throw ScenarioStepMalformed("\"plain\" must be true or false");
        plain = st["plain"].get<bool>();
    }
    SceneObject* o = FindScenarioObject(e, name);
    if (!o) return "no object " + Quoted(name);
    Text* t = o->GetComponent<Text>();
    if (!t) return "no Text on " + Quoted(name);
    // With "plain" the rich text tags are removed first, so "<b>5</b>" can be compared as "5" on a
    // text that has rich text on. A hidden text may still satisfy the step; that it is hidden is
    // mentioned only when the comparison fails.
    std::string why = CompareValue(Json(plain ? t->PlainText() : t->text), st);
    if (!why.empty() && !o->activeInHierarchy()) why += " (the text is hidden)";
    return why;
}

std::string ExpectSound(ScenarioRunner& runner, Engine& e, const Json& st) {
    std::string clip = StepText(st, "clip");
    std::string since = st.contains("since") ? StepText(st, "since") : "start";
    if (since != "start" && since != "step") throw ScenarioStepMalformed("\"since\" is \"start\" or \"step\"");
    std::optional<double> count;
    if (st.contains("count")) {
        count = StepNumber(st, "count");
        if (*count < 0 || *count != std::floor(*count)) throw ScenarioStepMalformed("\"count\" must be a whole number >= 0");
    }
    std::optional<std::string> source;
    if (st.contains("object")) source = StepText(st, "object");
    // Variants of one sound ("FootstepWood0", "FootstepWood1") are counted together by their prefix.
    if (st.contains("prefix") && !st["prefix"].is_boolean()) throw ScenarioStepMalformed("\"prefix\" must be true or false");
    const bool prefix = st.value("prefix", false);

    std::vector<RecordingAudioBackend::Play> none;
    // Points at an empty list until an audio system is found. A scene without one has therefore
    // played nothing, and "count": 0 holds there, while a backend that does not record fails the
    // step.
    const std::vector<RecordingAudioBackend::Play>* plays = &none;
    if (AudioSystem* audio = e.GetSystem<AudioSystem>()) {
        RecordingAudioBackend* rec = audio->recording();
        if (!rec) return "sounds are not recorded with this audio backend";
        plays = &rec->plays();
    }
    // Limiting the start to the list's size keeps the loop below in range, even if the list is now
    // shorter than it was when the mark was taken.
    size_t from = std::min(since == "start" ? runner.soundsAtStart() : runner.soundsAtLastAction(), plays->size());
    // A source matches by its full path or by its last parts after a slash: "Door" fits
    // "Room/Door" but not "Room/BackDoor". Without "object" any source fits.
    auto fromSource = [&](const std::string& path) {
        return !source || path == *source || (path.size() > source->size() && path.ends_with("/" + *source));
    };
    size_t n = 0;
    std::map<std::string, int> heard;  // what did play, to make a miss easy to read
    for (size_t i = from; i < plays->size(); ++i) {
        const auto& p = (*plays)[i];
        // Filtered by source before it is noted in `heard`, so the message of a failed step lists
        // other clips from the same source but none from elsewhere.
        if (!fromSource(p.sourcePath)) continue;
        ++heard[p.clipName];
        n += prefix ? p.clipName.starts_with(clip) : p.clipName == clip;
    }

    std::string why;
    // "count" asks for an exact number and takes precedence over the comparison keys. With
    // neither, a single play is enough, so "count": 0 is the way to demand silence.
    if (count) {
        if (static_cast<double>(n) != *count) why = "expected " + std::to_string(static_cast<long long>(*count)) + " play(s), got " + std::to_string(n);
    } else if (st.contains("greater") || st.contains("less") || st.contains("equals") || st.contains("near")) {
        why = CompareValue(Json(n), st);
    } else if (n == 0) {
        why = "never played";
    }
    if (why.empty()) return why;
    std::ostringstream out;
    out << Quoted(clip) << (source ? " from " + Quoted(*source) : std::string()) << ": " << why << " since the "
        << (since == "start" ? "start" : "latest action") << "; played: ";
    if (heard.empty()) out << "nothing";
    bool first = true;
    for (const auto& [name, times] : heard) out << (first ? "" : ", ") << name << " x" << times, first = false;
    return out.str();
}

}  // namespace

size_t RecordedSoundCount(Engine& engine) {
    // A backend that does not record gives 0 as well, so the runner can take its marks without
    // knowing which backend is in use.
    AudioSystem* audio = engine.GetSystem<AudioSystem>();
    RecordingAudioBackend* rec = audio ? audio->recording() : nullptr;
    return rec ? rec->plays().size() : 0;
}

void RegisterControlSteps(ScenarioRunner& runner) {
    // The bound handlers keep this address while they are stored in the runner itself, so the
    // runner must stay where it is for as long as they can be called. ExpectText needs no runner
    // and is registered directly.
    ScenarioRunner* r = &runner;
    auto bind = [r](std::string (*fn)(ScenarioRunner&, Engine&, const Json&)) {
        return [r, fn](Engine& e, const Json& st) { return fn(*r, e, st); };
    };
    runner.RegisterAction("joystick", bind(HoldJoystick));
    runner.RegisterAction("touchpad", bind(SwipeTouchpad));
    runner.RegisterAction("press", bind(Press));
    runner.RegisterAction("slider", bind(MoveSlider));
    runner.RegisterAction("toggle", bind(SetToggle));
    runner.RegisterAction("dropdown", bind(ChooseOption));
    runner.RegisterExpectation("text", ExpectText);
    runner.RegisterExpectation("sound", bind(ExpectSound));
}

}  // namespace lb
