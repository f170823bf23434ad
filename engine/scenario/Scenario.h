#pragma once
// Scenarios: a JSON file that drives a scene headless (inputs, button presses, waits) and checks
// what should have happened. The runner is used by the tests and by `lastballoon --scenario FILE`.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Engine.h"

namespace lb {

struct ScenarioStep {
    Json fields;
    int line = 0;  // line of the step in the file
};

struct Scenario {
    std::string name;
    std::string scene;
    std::optional<uint64_t> seed;
    // The language the scenario was written in (its texts are checked in it); the game maps the
    // name to its own setting before the scene loads, whatever the data folder has stored.
    std::string language = "english";
    double frameSeconds = 1.0 / 60.0;
    std::vector<ScenarioStep> steps;
};

// A malformed scenario: the line and the reason.
struct ScenarioError {
    int line = 0;
    std::string reason;
    std::string Describe(const std::string& file) const;
};

// Parses a scenario file; on failure returns none and fills `error`.
std::optional<Scenario> ParseScenario(const std::string& text, ScenarioError& error);

struct StepResult {
    int index = 0;
    int line = 0;
    bool ok = true;
    std::string detail;
};

struct ScenarioReport {
    std::string name;
    bool passed = true;
    bool malformed = false;  // a step the runner could not understand (exit code 2)
    std::vector<StepResult> steps;
    Json ToJson() const;
};

// Bounds of a scenario's timing, far beyond any real scenario (the longest waits 40 s at 60 fps),
// so that a damaged file can neither hang the runner nor overflow its frame counters.
inline constexpr double kMaxScenarioSeconds = 3600;
inline constexpr double kMaxScenarioFps = 1000;
inline constexpr double kMaxScenarioFrames = 1e7;

// How long an action lasts: a number of frames, or (frames < 0) seconds as "wait" measures them.
struct ScenarioSpan {
    int frames = -1;
    double seconds = 0;
};

class ScenarioRunner {
public:
    // A step handler returns "" when the step held, else what went wrong. A handler may throw
    // ScenarioStepMalformed for a step it cannot understand.
    using Handler = std::function<std::string(Engine&, const Json& step)>;

    explicit ScenarioRunner(Engine& engine);
    // Actions are steps {"do": name, ...}; expectations are steps {"expect": name, ...}.
    void RegisterAction(const std::string& name, Handler h) { actions_[name] = std::move(h); }
    void RegisterExpectation(const std::string& name, Handler h) { expectations_[name] = std::move(h); }
    // Called before the scene loads; a non-empty answer is what is wrong with the scenario (it is
    // then reported as malformed).
    std::vector<std::function<std::string(Engine&, const Scenario&)>> beforeLoad;
    // Called at the start of every step (e.g. to note the time for "since this step" checks).
    std::vector<std::function<void(Engine&)>> beforeEachStep;

    ScenarioReport Run(const Scenario& scenario);

    // Runs frames of the scenario's length until `seconds` of game time have passed (at least one
    // frame). While time is frozen, game seconds never come: it stops once as many seconds of real
    // time have passed instead.
    void RunSeconds(double seconds, const std::function<void()>& beforeFrame = {});
    // The step's "frames": N or "seconds": S. Without either: one frame's worth (seconds 0), or a
    // malformed step when `required`.
    static ScenarioSpan SpanOf(const Json& step, bool required);
    // Runs the span, calling `beforeFrame` ahead of every frame (input held for the span).
    void RunSpan(const ScenarioSpan& span, const std::function<void()>& beforeFrame = {});
    void RunFrame() { engine_.Frame(frameSeconds_); }
    double frameSeconds() const { return frameSeconds_; }

    // How many sounds the headless audio backend had recorded when the scenario started and when
    // the latest action began ("since": "start" / "step").
    size_t soundsAtStart() const { return soundsAtStart_; }
    size_t soundsAtLastAction() const { return soundsAtLastAction_; }

private:
    Engine& engine_;
    std::map<std::string, Handler> actions_;
    std::map<std::string, Handler> expectations_;
    double frameSeconds_ = 1.0 / 60.0;
    size_t soundsAtStart_ = 0;
    size_t soundsAtLastAction_ = 0;
};

// The steps that touch the input layer, the UI and the recorded sounds (joystick, touchpad, press,
// slider, toggle, dropdown; text, sound). The runner registers them itself.
void RegisterControlSteps(ScenarioRunner& runner);
// How many plays the headless audio backend has recorded so far (0 before any sound system exists).
size_t RecordedSoundCount(Engine& engine);

struct ScenarioStepMalformed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Step fields: a missing or mistyped one makes the step malformed, with the reason.
double StepNumber(const Json& step, const char* key, std::optional<double> fallback = std::nullopt);
std::string StepText(const Json& step, const char* key);

// Any object by path ("A/B") or by name, hidden ones included, in the loaded scenes; among objects
// of the same name a shown one comes first.
SceneObject* FindScenarioObject(Engine& engine, const std::string& nameOrPath);
// The component named by class on that object; throws ScenarioStepMalformed with the reason.
Component* FindScenarioComponent(Engine& engine, const Json& step);
// Compares a value with the step's "equals" / "near" [value, tolerance] / "greater" / "less" /
// "contains"; "" when it holds.
std::string CompareValue(const Json& actual, const Json& step);

}  // namespace lb
