#pragma once
// Scenarios: a JSON file that drives a scene headless (inputs, button presses, waits) and checks
// what should have happened. The runner is used by the tests and by `lastballoon --scenario FILE`.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace lb {

struct ScenarioStep {
    Json spec;
    int line = 0;  // line of the step in the file
};

struct Scenario {
    std::string name;
    std::string scene;
    std::optional<uint64_t> seed;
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

class ScenarioRunner {
public:
    // A step handler returns "" when the step held, else what went wrong. A handler may throw
    // ScenarioStepMalformed for a step it cannot understand.
    using Handler = std::function<std::string(Engine&, const Json& step)>;

    explicit ScenarioRunner(Engine& engine);
    // Actions are steps {"do": name, ...}; expectations are steps {"expect": name, ...}.
    void RegisterAction(const std::string& name, Handler h) { actions_[name] = std::move(h); }
    void RegisterExpectation(const std::string& name, Handler h) { expectations_[name] = std::move(h); }
    // Called at the start of every step (e.g. to note the time for "since this step" checks).
    std::vector<std::function<void(Engine&)>> beforeEachStep;

    ScenarioReport Run(const Scenario& scenario);

    // Runs frames of the scenario's length until `seconds` of game time (at least one frame).
    void RunSeconds(double seconds);
    double frameSeconds() const { return frameSeconds_; }

private:
    Engine& engine_;
    std::map<std::string, Handler> actions_;
    std::map<std::string, Handler> expectations_;
    double frameSeconds_ = 1.0 / 60.0;
};

struct ScenarioStepMalformed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Any object by path ("A/B") or by name, hidden ones included, in the loaded scenes.
SceneObject* FindScenarioObject(Engine& engine, const std::string& nameOrPath);
// The component named by class on that object; throws ScenarioStepMalformed with the reason.
Component* FindScenarioComponent(Engine& engine, const Json& step);
// Compares a value with the step's "equals" / "near" [value, tolerance] / "greater" / "less" /
// "contains"; "" when it holds.
std::string CompareValue(const Json& actual, const Json& step);

}  // namespace lb
