#pragma once
// Small keyframed clips that move, turn and scale child transforms and fire named events; state
// machines over them driven by named parameters (animators); and the one-clip player. Both are
// evaluated after the timed calls on scaled game time, and deliver their events there.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AppState.h"
#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"

namespace lb {

enum class CurveProperty { LocalPosition, LocalEulerAngles, LocalScale };

struct Keyframe {
    float time = 0;
    Vector3 value{};
};

// One property of one transform, by path below the animated object ("" = the object itself).
struct AnimationCurve {
    std::string path;
    CurveProperty property = CurveProperty::LocalPosition;
    std::vector<Keyframe> keys;  // sorted by time
    // Linear between keys, held before the first and after the last.
    Vector3 Evaluate(float t) const;
};

struct AnimationEvent {
    float time = 0;
    std::string function;
};

class AnimationClip {
public:
    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;  // sorted by time

    // {"name", "length", "loop", "curves": [{"path", "property": "localPosition" |
    // "localEulerAngles" | "localScale", "keys": [[t, [x, y, z]], ...]}], "events": [{"time", "function"}]}.
    // Bad entries are reported in `warnings` (prefixed by `where`) and skipped; the rest loads.
    static std::shared_ptr<AnimationClip> FromJson(const Json& j, const std::string& where, std::vector<std::string>& warnings);
    // Sorts keys and events and takes the length from the last key when none is given.
    void Finish();
};

enum class ParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Bool;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class ConditionMode { If, IfNot, Equals, NotEqual, Greater, Less };

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;  // triggers use If
    float threshold = 0;
    int parameterIndex = -1;  // filled by AnimatorController::Prepare
};

struct AnimatorTransition {
    std::string from;  // a state name, or empty for "any state"
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // normalised time of the source state
    // An any-state transition into the state already playing restarts it only when this is set.
    bool canTransitionToSelf = false;
    // Filled by AnimatorController::Prepare: -1 from = any state; usable false when it cannot fire.
    int fromIndex = -1;
    int toIndex = -1;
    bool usable = false;
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;  // none: an empty state that holds the pose
    float speed = 1;
};

class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  // empty: the first state

    int FindParameter(const std::string& p) const;
    int FindState(const std::string& s) const;
    int defaultStateIndex() const;

    // {"name", "parameters": [{"name", "type": "bool"|"int"|"float"|"trigger", "default"}],
    //  "clips": [clip...], "states": [{"name", "clip", "speed"}], "defaultState",
    //  "transitions": [{"from" (omitted or "Any" for any state), "to", "hasExitTime", "exitTime",
    //  "canTransitionToSelf", "conditions": [{"parameter", "mode": "if"|"ifNot"|"equals"|
    //  "notEqual"|"greater"|"less", "threshold"}]}]}.
    // Everything that does not fit is logged as one warning naming the controller and the entry;
    // the rest of the controller works.
    static std::shared_ptr<AnimatorController> FromJson(const Json& j, Log& log);
    static std::shared_ptr<AnimatorController> FromJsonText(const std::string& text, const std::string& where, Log& log);

    // Resolves names to indices; returns the problems found (a transition that names an unknown
    // state or parameter, or that has neither conditions nor exit time, never fires).
    std::vector<std::string> Prepare();
};

}  // namespace lb

namespace lb::detail {
// Controllers and clips are written in data by name (registered with the animation system, or a
// JSON file of the packaged assets).
template <>
struct CodecOf<std::shared_ptr<AnimatorController>> {
    static const FieldCodec* Get();
};
template <>
struct CodecOf<std::shared_ptr<AnimationClip>> {
    static const FieldCodec* Get();
};
}  // namespace lb::detail

namespace lb {

// Samples a clip onto the transforms below one object; targets are found once and kept.
class ClipBinding {
public:
    void Sample(SceneObject& root, const std::shared_ptr<AnimationClip>& clip, float t);
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        std::shared_ptr<AnimationClip> clip;
        std::vector<Ref<SceneObject>> targets;  // one per curve; none where the path is missing
    };
    std::vector<Entry> entries_;
};

class Animator : public Component {
public:
    Animator() = default;
    // A copy starts from the controller's defaults.
    Animator(const Animator& other);

    std::shared_ptr<AnimatorController> controller;
    float speed = 1;

    void SetBool(const std::string& name, bool value);
    void SetInteger(const std::string& name, int value);
    void SetFloat(const std::string& name, float value);
    // Latched until a transition uses it.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool GetBool(const std::string& name);
    int GetInteger(const std::string& name);
    float GetFloat(const std::string& name);
    // Jumps to a state at once, from its start.
    void Play(const std::string& stateName);

    std::string currentStateName();
    // Time in the current state over its clip length (keeps growing past 1 when not looping).
    float normalizedTime();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;
    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    // Binds to the controller (again, when it was replaced) and returns whether there is one.
    bool Bind();
    void ResetToDefaults();
    Value* Param(const std::string& name, ParameterType type, const char* what);
    bool Holds(const AnimatorTransition& t) const;
    void Enter(int state);
    void Evaluate(float dt);

    const AnimatorController* bound_ = nullptr;
    std::vector<Value> values_;
    int state_ = -1;
    float stateTime_ = 0;
    ClipBinding binding_;
    int systemSlot_ = -1;

public:
    LB_COMPONENT(Animator, lb::Component, (controller, speed), ())
};

// The one-clip player.
class Animation : public Component {
public:
    Animation() = default;
    Animation(const Animation& other);

    std::shared_ptr<AnimationClip> clip;
    bool playAutomatically = false;  // plays when first active

    // False without a clip. Already playing: keeps going, not rewound.
    bool Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    float time() const { return time_; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;
    void Evaluate(float dt);

    bool playing_ = false;
    float time_ = 0;
    bool pendingPlay_ = false;
    int64_t hiddenFrame_ = -1;
    ClipBinding binding_;
    int systemSlot_ = -1;

public:
    LB_COMPONENT(Animation, lb::Component, (clip, playAutomatically), (Stop))
};

class AnimationSystem : public EngineSystem {
public:
    explicit AnimationSystem(Engine& engine) : engine_(engine) {}
    static AnimationSystem& Of(Engine& e);
    SystemOrder order() const override { return SystemOrder::Animation; }

    void AddController(std::shared_ptr<AnimatorController> c);
    void AddClip(std::shared_ptr<AnimationClip> c);
    // Registered ones first, then packaged JSON files ("name", "name.json", "animation/name.json").
    std::shared_ptr<AnimatorController> FindController(const std::string& name);
    std::shared_ptr<AnimationClip> FindClip(const std::string& name);

    // Calls `function` on every component of the object that has it, disabled ones included;
    // none having it is an error in the log.
    static void SendEvent(SceneObject& obj, const std::string& function, const std::string& clipName);

    void PostUpdate(float deltaTime) override;
    void ComponentDestroyed(Component& c) override;
    size_t evaluatedCount() const { return live_; }

private:
    friend class Animator;
    friend class Animation;
    void Add(Component* c, int& slot);
    void Remove(int& slot);
    std::shared_ptr<AnimatorController> LoadControllerFile(const std::string& path);

    Engine& engine_;
    std::vector<Component*> items_;
    size_t live_ = 0;
    bool dirty_ = false;
    std::map<std::string, std::shared_ptr<AnimatorController>> controllers_;
    std::map<std::string, std::shared_ptr<AnimationClip>> clips_;
};

}  // namespace lb
