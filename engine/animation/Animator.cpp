/*
 * Loads keyframe clips and state machines from JSON and plays them on scene objects. Enabled
 * Animator and Animation components register with AnimationSystem, whose PostUpdate evaluates them
 * once per frame. An Animator first picks a transition and then moves its state's clip forward; an
 * Animation moves its single clip. Both go through Advance, which writes the pose through a
 * ClipBinding and then sends the clip events that were passed. Event handlers may disable or
 * destroy the player, so liveness is checked between events. Prepare must resolve a controller's
 * names to indices before it is evaluated, which Bind sees to.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/JsonLimits.h"

namespace lb {

LB_REGISTER(Animator)
LB_REGISTER(Animation)

// ------------------------------------------------------------------ clips

Vector3 AnimationCurve::Evaluate(float t) const {
    // With no keys the result is a zero vector, so Sample skips empty curves rather than write a
    // zero position or scale.
    if (keys.empty()) return {};
    // Times outside the keys hold the end values. These two returns also guarantee that the search
    // below finds neither the first key nor the end, so it - 1 is valid.
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Finds the first key later than t. With keys 0 at time 0 and 10 at time 2, t = 0.5 gives 2.5.
    // Where two inner keys share a time, the later one in the list is used from that time on,
    // which makes a step.
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    float span = b.time - a.time;
    return span > 0 ? Vector3::LerpUnclamped(a.value, b.value, (t - a.time) / span) : b.value;
}

// Must run after keys or events are added: Evaluate searches sorted keys and FireEvents stops at
// the first later event. The sorts are stable, so entries with equal times keep their written
// order.
void AnimationClip::Finish() {
    float last = 0;
    for (auto& c : curves) {
        std::stable_sort(c.keys.begin(), c.keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
        if (!c.keys.empty()) last = std::max(last, c.keys.back().time);
    }
    std::stable_sort(events.begin(), events.end(), [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    // A length given in the data wins; otherwise the latest key of the curves sets it. Keys ending
    // at 0.5 and 2 give a length of 2. Events do not extend it, and Advance does not reach events
    // beyond it.
    if (length <= 0) length = last;
}

namespace {

// Leaves out untouched unless j is a list of exactly three numbers.
bool ReadVector(const Json& j, Vector3& out) {
    if (!j.is_array() || j.size() != 3) return false;
    for (const auto& e : j)
        if (!e.is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
    return true;
}

// A missing key quietly gives the fallback, while a value of the wrong type gives the fallback and
// a warning. The contains check must come first, because a const Json may not be indexed with an
// absent key.
float NumberOr(const Json& j, const char* key, float fallback, const std::string& where, std::vector<std::string>& warnings) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_number()) {
        warnings.push_back(where + ": \"" + key + "\" is not a number");
        return fallback;
    }
    return j[key].get<float>();
}

// Only JSON true and false count; 0, 1 or "true" give the fallback with a warning.
bool BoolOr(const Json& j, const char* key, bool fallback, const std::string& where, std::vector<std::string>& warnings) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_boolean()) {
        warnings.push_back(where + ": \"" + key + "\" is not true or false");
        return fallback;
    }
    return j[key].get<bool>();
}

// An absent key and a wrong type both come back as empty text; only the latter leaves a warning.
std::string TextOr(const Json& j, const char* key, const std::string& where, std::vector<std::string>& warnings) {
    if (!j.contains(key)) return {};
    if (!j[key].is_string()) {
        warnings.push_back(where + ": \"" + key + "\" is not a text");
        return {};
    }
    return j[key].get<std::string>();
}

// Returns a reference either into j or to the shared empty list, so j must outlive the result.
// Callers can loop over it without a further check.
const Json& ListOr(const Json& j, const char* key, const std::string& where, std::vector<std::string>& warnings) {
    static const Json empty = Json::array();
    if (!j.contains(key)) return empty;
    if (!j[key].is_array()) {
        warnings.push_back(where + ": \"" + key + "\" is not a list");
        return empty;
    }
    return j[key];
}

}  // namespace

// Returns null only when j is not an object. A bad curve, key or event is dropped with a warning
// and the rest of the clip is still loaded.
std::shared_ptr<AnimationClip> AnimationClip::FromJson(const Json& j, const std::string& where, std::vector<std::string>& warnings) {
    if (!j.is_object()) {
        warnings.push_back(where + ": a clip must be an object");
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    clip->name = TextOr(j, "name", where, warnings);
    std::string at = where + " clip \"" + clip->name + "\"";
    clip->length = NumberOr(j, "length", 0, at, warnings);
    clip->loop = BoolOr(j, "loop", false, at, warnings);
    const Json& curves = ListOr(j, "curves", at, warnings);
    for (size_t i = 0; i < curves.size(); ++i) {
        const Json& c = curves[i];
        std::string cat = at + " curve " + std::to_string(i);
        if (!c.is_object()) {
            warnings.push_back(cat + ": not an object");
            continue;
        }
        AnimationCurve curve;
        curve.path = TextOr(c, "path", cat, warnings);
        std::string prop = TextOr(c, "property", cat, warnings);
        if (prop == "localPosition") curve.property = CurveProperty::LocalPosition;
        else if (prop == "localEulerAngles") curve.property = CurveProperty::LocalEulerAngles;
        else if (prop == "localScale") curve.property = CurveProperty::LocalScale;
        else {
            // A missing "property" arrives here too, as empty text, and the whole curve is
            // dropped.
            warnings.push_back(cat + ": unknown property \"" + prop + "\" (localPosition, localEulerAngles or localScale)");
            continue;
        }
        const Json& keys = ListOr(c, "keys", cat, warnings);
        for (size_t k = 0; k < keys.size(); ++k) {
            const Json& key = keys[k];
            Keyframe f;
            bool ok = false;
            // A key may be written as [0.5, [1, 2, 3]] or as {"time": 0.5, "value": [1, 2, 3]};
            // both give the same Keyframe.
            if (key.is_array() && key.size() == 2 && key[0].is_number()) {
                f.time = key[0].get<float>();
                ok = ReadVector(key[1], f.value);
            } else if (key.is_object() && key.contains("time") && key["time"].is_number() && key.contains("value")) {
                f.time = key["time"].get<float>();
                ok = ReadVector(key["value"], f.value);
            }
            // A non-finite time would upset the ordering that Finish and Evaluate depend on. A
            // JSON number such as 1e39 is valid as a double but too large for a float.
            if (!ok || !std::isfinite(f.time)) {
                warnings.push_back(cat + " key " + std::to_string(k) + ": expected [time, [x, y, z]]");
                continue;
            }
            curve.keys.push_back(f);
        }
        clip->curves.push_back(std::move(curve));
    }
    const Json& events = ListOr(j, "events", at, warnings);
    for (size_t i = 0; i < events.size(); ++i) {
        const Json& e = events[i];
        if (!e.is_object() || !e.contains("time") || !e["time"].is_number() || !e.contains("function") ||
            !e["function"].is_string()) {
            warnings.push_back(at + " event " + std::to_string(i) + ": expected {\"time\": t, \"function\": name}");
            continue;
        }
        clip->events.push_back({e["time"].get<float>(), e["function"].get<std::string>()});
    }
    // Has to follow the loops above, since it sorts what they collected and may take the length
    // from the last key.
    clip->Finish();
    return clip;
}

// ------------------------------------------------------------------ controllers

int AnimatorController::FindParameter(const std::string& p) const {
    // Linear search that returns the first match or -1. The index also addresses an Animator's
    // values_, which is filled in the same order.
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == p) return static_cast<int>(i);
    return -1;
}

// State names are not checked for duplicates, so the first state with the name is the one reached
// by name.
int AnimatorController::FindState(const std::string& s) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == s) return static_cast<int>(i);
    return -1;
}

// Falls back to the first state when no default is named or the named one is missing; -1 is
// returned only for a controller without states.
int AnimatorController::defaultStateIndex() const {
    if (states.empty()) return -1;
    int i = defaultState.empty() ? 0 : FindState(defaultState);
    return i < 0 ? 0 : i;
}

// Turns the names in transitions and conditions into indices and marks the transitions that cannot
// run. It may be called again, since each pass recomputes usable and the indices. Reordering
// parameters or states afterwards makes the stored indices stale until the next call.
std::vector<std::string> AnimatorController::Prepare() {
    std::vector<std::string> problems;
    if (!defaultState.empty() && FindState(defaultState) < 0)
        problems.push_back("default state \"" + defaultState + "\" does not exist");
    for (size_t i = 0; i < transitions.size(); ++i) {
        AnimatorTransition& t = transitions[i];
        std::string at = "transition " + std::to_string(i) + " (" + (t.from.empty() ? "any state" : t.from) + " -> " + t.to + ")";
        t.usable = true;
        // Index -1 stands for any state, but an unknown "from" name gives -1 as well. Clearing
        // usable below is what keeps such a transition from acting as an any-state one.
        t.fromIndex = t.from.empty() ? -1 : FindState(t.from);
        t.toIndex = FindState(t.to);
        if (!t.from.empty() && t.fromIndex < 0) problems.push_back(at + ": no state \"" + t.from + "\""), t.usable = false;
        if (t.toIndex < 0) problems.push_back(at + ": no state \"" + t.to + "\""), t.usable = false;
        // With nothing to wait for, such a transition would hold at every evaluation, so it is
        // switched off.
        if (t.conditions.empty() && !t.hasExitTime) problems.push_back(at + ": neither conditions nor exit time"), t.usable = false;
        for (auto& c : t.conditions) {
            c.parameterIndex = FindParameter(c.parameter);
            if (c.parameterIndex < 0) {
                problems.push_back(at + ": no parameter \"" + c.parameter + "\"");
                t.usable = false;
                continue;
            }
            ParameterType type = parameters[static_cast<size_t>(c.parameterIndex)].type;
            bool fits = false;
            // The allowed types follow the field that Holds reads: If and IfNot read the bool,
            // Equals and NotEqual the int, Greater and Less either number. A trigger can be tested
            // only with If.
            switch (c.mode) {
                case ConditionMode::If: fits = type == ParameterType::Bool || type == ParameterType::Trigger; break;
                case ConditionMode::IfNot: fits = type == ParameterType::Bool; break;
                case ConditionMode::Equals:
                case ConditionMode::NotEqual: fits = type == ParameterType::Int; break;
                case ConditionMode::Greater:
                case ConditionMode::Less: fits = type == ParameterType::Int || type == ParameterType::Float; break;
            }
            if (!fits) {
                problems.push_back(at + ": the condition does not fit the type of \"" + c.parameter + "\"");
                t.usable = false;
            }
        }
    }
    return problems;
}

// Always returns a controller, possibly an empty one. Sections are read in dependency order: clips
// before the states that name them, and everything before Prepare links the transitions. Problems
// are gathered in w and logged as one warning.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(const Json& j, Log& log) {
    std::vector<std::string> w;
    auto ctl = std::make_shared<AnimatorController>();
    if (!j.is_object()) {
        log.Warning("Animator controller: the data is not a JSON object; the controller is empty.");
        return ctl;
    }
    ctl->name = TextOr(j, "name", "controller", w);
    const std::string at = "";

    const Json& params = ListOr(j, "parameters", "parameters", w);
    for (size_t i = 0; i < params.size(); ++i) {
        const Json& p = params[i];
        std::string pat = "parameter " + std::to_string(i);
        if (!p.is_object() || !p.contains("name") || !p["name"].is_string()) {
            w.push_back(pat + ": expected {\"name\", \"type\"}");
            continue;
        }
        AnimatorParameter param;
        param.name = p["name"].get<std::string>();
        pat += " \"" + param.name + "\"";
        std::string type = TextOr(p, "type", pat, w);
        if (type == "bool") param.type = ParameterType::Bool, param.defaultBool = BoolOr(p, "default", false, pat, w);
        else if (type == "int") {
            param.type = ParameterType::Int;
            // The cast drops the fraction, so a default of 2.7 becomes 2.
            param.defaultInt = static_cast<int>(NumberOr(p, "default", 0, pat, w));
        } else if (type == "float") param.type = ParameterType::Float, param.defaultFloat = NumberOr(p, "default", 0, pat, w);
        else if (type == "trigger") param.type = ParameterType::Trigger;
        else {
            w.push_back(pat + ": unknown type \"" + type + "\" (bool, int, float or trigger)");
            continue;
        }
        // The first declaration wins; a second one with the same name is dropped even if its type
        // differs.
        if (ctl->FindParameter(param.name) >= 0) {
            w.push_back(pat + ": declared twice");
            continue;
        }
        ctl->parameters.push_back(param);
    }

    // Clips defined inside this controller. They are visible to its own states only and are not
    // added to AnimationSystem; a later clip with the same name replaces the earlier one.
    std::map<std::string, std::shared_ptr<AnimationClip>> local;
    const Json& clips = ListOr(j, "clips", "clips", w);
    for (size_t i = 0; i < clips.size(); ++i)
        if (auto c = AnimationClip::FromJson(clips[i], "clip " + std::to_string(i), w)) local[c->name] = c;

    const Json& states = ListOr(j, "states", "states", w);
    for (size_t i = 0; i < states.size(); ++i) {
        const Json& s = states[i];
        std::string sat = "state " + std::to_string(i);
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
            w.push_back(sat + ": expected {\"name\", \"clip\"}");
            continue;
        }
        AnimatorState st;
        st.name = s["name"].get<std::string>();
        sat += " \"" + st.name + "\"";
        st.speed = NumberOr(s, "speed", 1, sat, w);
        // A state without a clip, or with null, is accepted without a warning; it moves no objects
        // but its time still runs.
        if (s.contains("clip")) {
            const Json& c = s["clip"];
            if (c.is_object()) {
                st.clip = AnimationClip::FromJson(c, sat, w);
            } else if (c.is_string()) {
                std::string name = c.get<std::string>();
                // The controller's own clips hide those of the same name in the animation system.
                // That second lookup needs a current engine and may load a clip file.
                if (auto it = local.find(name); it != local.end()) st.clip = it->second;
                else if (Engine* e = Engine::Current()) st.clip = AnimationSystem::Of(*e).FindClip(name);
                if (!st.clip) w.push_back(sat + ": no clip \"" + name + "\"");
            } else if (!c.is_null()) {
                w.push_back(sat + ": \"clip\" must be a clip name or a clip");
            }
        }
        // The state is kept even when its clip was not found, so transitions to and from it still
        // resolve.
        ctl->states.push_back(std::move(st));
    }
    ctl->defaultState = TextOr(j, "defaultState", "controller", w);

    const Json& transitions = ListOr(j, "transitions", "transitions", w);
    for (size_t i = 0; i < transitions.size(); ++i) {
        const Json& t = transitions[i];
        std::string tat = "transition " + std::to_string(i);
        if (!t.is_object()) {
            w.push_back(tat + ": not an object");
            continue;
        }
        AnimatorTransition tr;
        tr.from = TextOr(t, "from", tat, w);
        // An empty "from" means any state, so these two words and a missing "from" come to the
        // same thing.
        if (tr.from == "Any" || tr.from == "any") tr.from.clear();
        tr.to = TextOr(t, "to", tat, w);
        // Giving an "exitTime" alone turns the exit time on: {"exitTime": 0.5} waits for half the
        // clip. An explicit false still switches it off.
        tr.hasExitTime = BoolOr(t, "hasExitTime", t.contains("exitTime"), tat, w);
        tr.exitTime = NumberOr(t, "exitTime", 1, tat, w);
        tr.canTransitionToSelf = BoolOr(t, "canTransitionToSelf", false, tat, w);
        const Json& conds = ListOr(t, "conditions", tat, w);
        for (size_t k = 0; k < conds.size(); ++k) {
            const Json& c = conds[k];
            std::string cat = tat + " condition " + std::to_string(k);
            if (!c.is_object() || !c.contains("parameter") || !c["parameter"].is_string()) {
                w.push_back(cat + ": expected {\"parameter\", \"mode\", \"threshold\"}");
                continue;
            }
            AnimatorCondition cond;
            cond.parameter = c["parameter"].get<std::string>();
            // Leaving the mode out means "if", whereas a mode that is not text becomes empty and
            // is rejected as unknown below.
            std::string mode = c.contains("mode") ? TextOr(c, "mode", cat, w) : "if";
            static const std::pair<const char*, ConditionMode> modes[] = {
                {"if", ConditionMode::If},         {"ifNot", ConditionMode::IfNot},     {"equals", ConditionMode::Equals},
                {"notEqual", ConditionMode::NotEqual}, {"greater", ConditionMode::Greater}, {"less", ConditionMode::Less}};
            bool known = false;
            for (const auto& [n, m] : modes)
                if (mode == n) cond.mode = m, known = true;
            if (!known) {
                w.push_back(cat + ": unknown mode \"" + mode + "\"");
                continue;
            }
            cond.threshold = NumberOr(c, "threshold", 0, cat, w);
            tr.conditions.push_back(cond);
        }
        ctl->transitions.push_back(std::move(tr));
    }
    // Runs last because it needs the finished lists; its problems join the reading warnings in one
    // message.
    for (auto& p : ctl->Prepare()) w.push_back(p);
    if (!w.empty()) {
        std::string msg = "Animator controller \"" + ctl->name + "\": ";
        for (size_t i = 0; i < w.size(); ++i) msg += (i ? "; " : "") + w[i];
        log.Warning(msg);
    }
    return ctl;
}

// Text that does not parse still gives a controller, empty and named after where, so callers get a
// non-null result.
std::shared_ptr<AnimatorController> AnimatorController::FromJsonText(const std::string& text, const std::string& where, Log& log) {
    std::string why;
    std::optional<Json> j = ParseJsonText(text, why);
    if (!j) {
        log.Warning("Animator controller " + where + ": " + why + "; the controller is empty.");
        auto ctl = std::make_shared<AnimatorController>();
        ctl->name = where;
        return ctl;
    }
    return FromJson(*j, log);
}

}  // namespace lb

namespace lb::detail {
namespace {
// Controllers and clips are found by name in the animation system.
template <class A, std::shared_ptr<A> (AnimationSystem::*Find)(const std::string&)>
AssetAccess NamedAnimationAsset(const char* expected, const char* kind) {
    using Ptr = std::shared_ptr<A>;
    // Here v points at the shared_ptr field itself, not at the asset. Find is a template argument,
    // which lets the last function use it without capturing anything.
    return AssetAccess{expected, kind,
                       [](const void* v) -> const std::string* {
                           const Ptr& p = *static_cast<const Ptr*>(v);
                           return p ? &p->name : nullptr;
                       },
                       [](void* v) { static_cast<Ptr*>(v)->reset(); },
                       [](void* v, const std::string& name) {
                           Ptr found = (AnimationSystem::Of(Engine::Get()).*Find)(name);
                           // A failed lookup leaves the field with its previous asset.
                           if (!found) return false;
                           *static_cast<Ptr*>(v) = std::move(found);
                           return true;
                       }};
}
}  // namespace

const FieldCodec* CodecOf<std::shared_ptr<AnimatorController>>::Get() {
    // Built on the first call and kept for the rest of the program, so the returned pointer stays
    // usable.
    static const AssetCodec codec(NamedAnimationAsset<AnimatorController, &AnimationSystem::FindController>(
        "a controller name or null", "animator controller"));
    return &codec;
}
const FieldCodec* CodecOf<std::shared_ptr<AnimationClip>>::Get() {
    static const AssetCodec codec(
        NamedAnimationAsset<AnimationClip, &AnimationSystem::FindClip>("a clip name or null", "animation clip"));
    return &codec;
}
}  // namespace lb::detail

namespace lb {

// ------------------------------------------------------------------ sampling and events

void ClipBinding::Sample(SceneObject& root, const std::shared_ptr<AnimationClip>& clip, float t) {
    // Looks for targets already resolved for this clip. A changed number of curves makes the entry
    // unfit, since targets and curves are matched by index.
    Entry* entry = nullptr;
    for (auto& e : entries_)
        if (e.clip == clip && e.targets.size() == clip->curves.size()) entry = &e;
    if (!entry) {
        // Drops the unfit entry first, so that a clip has a single entry.
        std::erase_if(entries_, [&](const Entry& e) { return e.clip == clip; });
        Entry e{clip, {}};
        for (const auto& c : clip->curves) {
            // An empty path means the root itself. A missing child is stored as an empty
            // reference, which keeps the indices aligned and limits the warning to the time of
            // binding rather than every frame.
            SceneObject* target = c.path.empty() ? &root : root.FindChild(c.path);
            if (!target)
                root.engine().log().Warning("Animation \"" + clip->name + "\" on " + root.Path() + " moves \"" + c.path +
                                            "\", which is not below the object; that curve is skipped.");
            e.targets.emplace_back(target);
        }
        entries_.push_back(std::move(e));
        entry = &entries_.back();
    }
    for (size_t i = 0; i < clip->curves.size(); ++i) {
        // The reference also comes back empty when the target was destroyed after binding; that
        // curve is then skipped.
        SceneObject* target = entry->targets[i].Get();
        if (!target) continue;
        const AnimationCurve& c = clip->curves[i];
        if (c.keys.empty()) continue;
        Vector3 v = c.Evaluate(t);
        Transform& tr = target->transform();
        switch (c.property) {
            case CurveProperty::LocalPosition: tr.SetLocalPosition(v); break;
            case CurveProperty::LocalEulerAngles: tr.SetLocalEulerAngles(v); break;
            case CurveProperty::LocalScale: tr.SetLocalScale(v); break;
        }
    }
}

// Calls the named operation on every component of the object that has it, not just the first.
// Components still waiting in the snapshot may be removed by an earlier receiver, so each is
// looked up again before its call.
void AnimationSystem::SendEvent(SceneObject& obj, const std::string& function, const std::string& clipName) {
    bool received = false;
    // Receivers may add or remove components: walk a snapshot of live handles.
    std::vector<Ref<Component>> targets;
    for (const auto& c : obj.components()) targets.emplace_back(c.get());
    for (auto& ref : targets) {
        Component* c = ref.Get();
        if (!c || c->destroyRequested()) continue;
        const OperationInfo* op = c->GetClass().FindOperation(function);
        if (!op) continue;
        received = true;
        EngineCallbacks::Guarded(c, function.c_str(), [&] { op->call(*c); });
    }
    // Logged once per event sent, and only when no component offered the operation.
    if (!received)
        obj.engine().log().Error("Animation event \"" + function + "\" of \"" + clipName + "\" on " + obj.Path() +
                                 " has no receiver: no component of the object has that operation.");
}

namespace {
// Events of the clip in (from, to], plus those at `from` itself when starting a cycle.
template <class StillLive>
void FireEvents(SceneObject& obj, const AnimationClip& clip, float from, float to, bool includeFrom, StillLive live) {
    // Relies on the order set by Finish. The open start and closed end stop an event on a boundary
    // from firing twice: one at 1.0 fires in the step 0.9 to 1.0 and not in the step that starts
    // at 1.0.
    for (const auto& e : clip.events) {
        if (e.time > to) break;
        if (e.time < from || (e.time == from && !includeFrom)) continue;
        // Asked before each event, because the previous handler may have disabled or destroyed the
        // player.
        if (!live()) return;
        AnimationSystem::SendEvent(obj, e.function, clip.name);
    }
}

// Samples and fires events for clip time moving from `prev` to `cur`; looping clips wrap.
template <class StillLive>
void Advance(SceneObject& obj, ClipBinding& binding, const std::shared_ptr<AnimationClip>& clip, double prev, double cur,
             bool loop, StillLive live) {
    const double len = clip->length;
    if (!loop || len <= 0) {
        // The time is held at the clip's end, so a finished clip that does not loop keeps its last
        // pose.
        float a = static_cast<float>(prev), b = static_cast<float>(std::min(cur, len));
        binding.Sample(obj, clip, b);
        // Once prev is past the end there is nothing left to fire, and a step that stands still or
        // runs backwards fires nothing. A prev of exactly 0 includes the events at time 0.
        if (prev <= len && cur > prev) FireEvents(obj, *clip, a, b, prev == 0, live);
        return;
    }
    // The pose is written before the events, so handlers see the object where it is at cur. With
    // length 2, cur = 4.5 samples 0.5.
    binding.Sample(obj, clip, static_cast<float>(std::fmod(cur, len)));
    double start = prev;
    // Splits the step at cycle borders. With length 1, going from 0.8 to 2.3 fires 0.8 to 1, then
    // 0 to 1, then 0 to 0.3. A piece that begins on a border includes events at 0. The limit of 64
    // pieces bounds the work when the length is tiny compared with the step.
    for (int guard = 0; start < cur && guard < 64; ++guard) {
        double base = std::floor(start / len) * len;
        double end = std::min(cur, base + len);
        FireEvents(obj, *clip, static_cast<float>(start - base), static_cast<float>(end - base), start == base, live);
        start = end;
    }
}
}  // namespace

// ------------------------------------------------------------------ animator

Animator::Animator(const Animator& o) : Component(o), controller(o.controller), speed(o.speed) {}

// Makes the runtime state match the assigned controller and tells whether there is one. Only a
// different pointer is noticed: it prepares the controller, forgets resolved targets and resets
// values and state. Other methods call this before they use bound_.
bool Animator::Bind() {
    if (!controller) {
        bound_ = nullptr;
        return false;
    }
    if (bound_ != controller.get()) {
        controller->Prepare();
        bound_ = controller.get();
        binding_.Clear();
        ResetToDefaults();
    }
    return true;
}

// Rebuilds values_ in the order of the parameters, so one index serves both lists. State -1 means
// not started; the next Evaluate enters the default state.
void Animator::ResetToDefaults() {
    values_.clear();
    if (bound_)
        for (const auto& p : bound_->parameters) values_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
    state_ = -1;
    stateTime_ = 0;
}

// Shared gate for the setters and getters: the object must be active, a controller bound, the name
// known and the type equal. Failure logs a warning and returns null. The pointer leads into
// values_ and is good only until the next reset, so callers use it at once.
Animator::Value* Animator::Param(const std::string& name, ParameterType type, const char* what) {
    if (!object().activeInHierarchy()) {
        engine().log().Warning(std::string("Animator on ") + object().Path() + " is not active: " + what + "(\"" + name +
                               "\") has no effect.");
        return nullptr;
    }
    if (!Bind()) {
        engine().log().Warning(std::string("Animator on ") + object().Path() + " has no controller: " + what + "(\"" + name +
                               "\") has no effect.");
        return nullptr;
    }
    int i = bound_->FindParameter(name);
    if (i < 0) {
        engine().log().Warning("Parameter \"" + name + "\" does not exist on the animator of " + object().Path() + ".");
        return nullptr;
    }
    ParameterType actual = bound_->parameters[static_cast<size_t>(i)].type;
    if (actual != type) {
        engine().log().Warning(std::string("Parameter \"") + name + "\" of the animator of " + object().Path() +
                               " is of another type; " + what + " has no effect.");
        return nullptr;
    }
    return &values_[static_cast<size_t>(i)];
}

void Animator::SetBool(const std::string& name, bool value) {
    if (Value* v = Param(name, ParameterType::Bool, "SetBool")) v->b = value;
}
void Animator::SetInteger(const std::string& name, int value) {
    if (Value* v = Param(name, ParameterType::Int, "SetInteger")) v->i = value;
}
void Animator::SetFloat(const std::string& name, float value) {
    if (Value* v = Param(name, ParameterType::Float, "SetFloat")) v->f = value;
}
void Animator::SetTrigger(const std::string& name) {
    // A trigger is kept in the bool field and stays set until a transition that uses it is taken,
    // ResetTrigger is called or the values are reset.
    if (Value* v = Param(name, ParameterType::Trigger, "SetTrigger")) v->b = true;
}
void Animator::ResetTrigger(const std::string& name) {
    if (Value* v = Param(name, ParameterType::Trigger, "ResetTrigger")) v->b = false;
}
bool Animator::GetBool(const std::string& name) {
    Value* v = Param(name, ParameterType::Bool, "GetBool");
    // False can also mean that the parameter could not be read; Param has then logged why.
    return v && v->b;
}
int Animator::GetInteger(const std::string& name) {
    Value* v = Param(name, ParameterType::Int, "GetInteger");
    return v ? v->i : 0;
}
float Animator::GetFloat(const std::string& name) {
    Value* v = Param(name, ParameterType::Float, "GetFloat");
    return v ? v->f : 0.0f;
}

// Jumps straight to the state, past all transitions, and restarts it if it is already current.
// Unlike the setters it works on an inactive object, and it returns silently without a controller.
void Animator::Play(const std::string& stateName) {
    if (!Bind()) return;
    int i = bound_->FindState(stateName);
    if (i < 0) {
        engine().log().Warning("Animator on " + object().Path() + " has no state \"" + stateName + "\".");
        return;
    }
    Enter(i);
}

std::string Animator::currentStateName() {
    if (!Bind()) return {};
    // Before the first evaluation no state has been entered, so the default one is reported.
    int i = state_ >= 0 ? state_ : bound_->defaultStateIndex();
    return i >= 0 ? bound_->states[static_cast<size_t>(i)].name : std::string();
}

float Animator::normalizedTime() {
    if (!Bind() || state_ < 0) return 0;
    const auto& clip = bound_->states[static_cast<size_t>(state_)].clip;
    // Keeps counting past 1 in a looping clip: 3 seconds into a 2-second clip is 1.5. A state with
    // no clip or no length counts as finished.
    return clip && clip->length > 0 ? stateTime_ / clip->length : 1.0f;
}

// Time must restart at exactly 0, because Advance then includes the events at the clip's start.
void Animator::Enter(int state) {
    state_ = state;
    stateTime_ = 0;
}

bool Animator::Holds(const AnimatorTransition& t) const {
    // This test comes first because an unusable transition may hold index -1, which must not reach
    // the lookups below.
    if (!t.usable) return false;
    // Without this, an any-state transition whose bool stays true would restart its own target at
    // every evaluation.
    if (t.fromIndex < 0 && t.toIndex == state_ && !t.canTransitionToSelf) return false;
    for (const auto& c : t.conditions) {
        const Value& v = values_[static_cast<size_t>(c.parameterIndex)];
        bool isFloat = bound_->parameters[static_cast<size_t>(c.parameterIndex)].type == ParameterType::Float;
        float n = isFloat ? v.f : static_cast<float>(v.i);
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::If: ok = v.b; break;
            case ConditionMode::IfNot: ok = !v.b; break;
            // The threshold is cut to a whole number first, so 2.9 matches an int parameter of 2.
            case ConditionMode::Equals: ok = v.i == static_cast<int>(c.threshold); break;
            case ConditionMode::NotEqual: ok = v.i != static_cast<int>(c.threshold); break;
            case ConditionMode::Greater: ok = n > c.threshold; break;
            case ConditionMode::Less: ok = n < c.threshold; break;
        }
        if (!ok) return false;
    }
    // The exit time is in clip lengths: 0.75 of a 2-second clip is met at 1.5 seconds. State time
    // does not wrap, so 2.5 is met in the third round of a loop. Evaluate has entered a state by
    // now, so state_ is a valid index.
    if (t.hasExitTime) {
        const auto& clip = bound_->states[static_cast<size_t>(state_)].clip;
        float norm = clip && clip->length > 0 ? stateTime_ / clip->length : 1.0f;
        if (norm < t.exitTime) return false;
    }
    return true;
}

// Transitions are judged on the time reached so far, before dt is added. A newly entered state
// therefore gets this frame's dt and shows its own pose in the same frame.
void Animator::Evaluate(float dt) {
    if (!Bind() || bound_->states.empty()) return;
    if (state_ < 0) Enter(bound_->defaultStateIndex());
    // Any-state transitions first, then those of the current state; at most one per evaluation.
    const AnimatorTransition* taken = nullptr;
    for (int pass = 0; pass < 2 && !taken; ++pass)
        for (const auto& t : bound_->transitions)
            if ((pass == 0 ? t.fromIndex < 0 : t.fromIndex == state_) && Holds(t)) {
                taken = &t;
                break;
            }
    if (taken) {
        // Only the transition taken uses up its triggers; a trigger tested by one that did not
        // hold stays set.
        for (const auto& c : taken->conditions)
            if (bound_->parameters[static_cast<size_t>(c.parameterIndex)].type == ParameterType::Trigger)
                values_[static_cast<size_t>(c.parameterIndex)].b = false;
        Enter(taken->toIndex);
    }
    const AnimatorState& st = bound_->states[static_cast<size_t>(state_)];
    double prev = stateTime_;
    // Time runs on beyond the clip's length, since exit times count whole rounds; Advance does the
    // wrapping or clamping. A dt of 0.1 with speed 2 and state speed 0.5 adds 0.1.
    stateTime_ += dt * speed * st.speed;
    if (!st.clip) return;
    // A handler may destroy this animator or swap its controller. The check tests the reference
    // before any member, and nothing of this object is used after Advance returns.
    Ref<Animator> self(this);
    Advance(object(), binding_, st.clip, prev, stateTime_, st.clip->loop,
            [&] { return self.IsLive() && isActiveAndEnabled() && bound_ == controller.get(); });
}

void Animator::OnEnable() {
    // Binding here sets the defaults at once when a new controller was assigned; with the same
    // one, values and state carry on.
    Bind();
    AnimationSystem::Of(engine()).Add(this, systemSlot_);
}

void Animator::OnDisable() {
    // Uses GetSystem rather than Of, which would create the system just to remove something from
    // it.
    if (auto* s = engine().GetSystem<AnimationSystem>()) s->Remove(systemSlot_);
    // Hiding the object clears the controller state; disabling the component keeps it.
    if (!object().activeInHierarchy()) ResetToDefaults();
}

// ------------------------------------------------------------------ one-clip player

Animation::Animation(const Animation& o) : Component(o), clip(o.clip), playAutomatically(o.playAutomatically) {}

// Returns whether the play was accepted, not whether the clip is running now. A play on an object
// hidden in an earlier frame is remembered and starts in OnEnable.
bool Animation::Play() {
    if (!clip) return false;
    if (!object().activeInHierarchy()) {
        // Hidden this very frame: the play is dropped; hidden earlier: it waits for the re-show.
        if (hiddenFrame_ == engine().frameCount()) return false;
        pendingPlay_ = true;
        return true;
    }
    // A clip already running carries on from where it is; call Stop first to restart it.
    if (playing_) return true;
    playing_ = true;
    time_ = 0;
    return true;
}

// Also cancels a play that was waiting for the object to be shown. The pose is left as it is.
void Animation::Stop() {
    playing_ = false;
    pendingPlay_ = false;
    time_ = 0;
}

void Animation::Start() {
    if (playAutomatically) Play();
}

void Animation::OnEnable() {
    // The remembered play is used up here, so a later hide and show does not start the clip again.
    if (pendingPlay_) {
        pendingPlay_ = false;
        playing_ = true;
        time_ = 0;
    }
    AnimationSystem::Of(engine()).Add(this, systemSlot_);
}

void Animation::OnDisable() {
    if (auto* s = engine().GetSystem<AnimationSystem>()) s->Remove(systemSlot_);
    // Disabling only the component keeps playing_ and time_, so the clip resumes where it was.
    // Hiding the object ends playback, and the frame number lets Play refuse a call made in that
    // same frame.
    if (!object().activeInHierarchy()) {
        hiddenFrame_ = engine().frameCount();
        playing_ = false;
        time_ = 0;
    }
}

void Animation::Evaluate(float dt) {
    if (!playing_ || !clip) return;
    double prev = time_;
    double cur = prev + dt;
    Ref<Animation> self(this);
    auto live = [&] { return self.IsLive() && isActiveAndEnabled(); };
    Advance(object(), binding_, clip, prev, cur, clip->loop, live);
    // A handler may have destroyed this component, so no member may be touched before this check.
    if (!self.IsLive()) return;
    // The end pose was already written by Advance, so only the playback state needs to change.
    if (!clip->loop && cur >= clip->length) {
        playing_ = false;  // holds the last pose, rewound for the next play
        time_ = 0;
    } else if (playing_) {
        // Skipped when a handler called Stop, so its reset of the time stands. Wrapping keeps
        // time_ small: length 2 and cur 4.5 store 0.5.
        time_ = static_cast<float>(clip->loop && clip->length > 0 ? std::fmod(cur, static_cast<double>(clip->length)) : cur);
    }
}

// ------------------------------------------------------------------ system

AnimationSystem& AnimationSystem::Of(Engine& e) {
    // Creates the system on first use, so callers need no setup step.
    if (auto* s = e.GetSystem<AnimationSystem>()) return *s;
    return e.AddSystem(std::make_unique<AnimationSystem>(e));
}

void AnimationSystem::Add(Component* c, int& slot) {
    // A slot of 0 or more means already registered, so a repeated call cannot list a component
    // twice.
    if (slot >= 0) return;
    slot = static_cast<int>(items_.size());
    items_.push_back(c);
    ++live_;
}

void AnimationSystem::Remove(int& slot) {
    if (slot < 0) return;
    // The entry is emptied rather than erased, because this can be called from an event while
    // PostUpdate walks the list. Erasing would shift the components still to be evaluated.
    items_[static_cast<size_t>(slot)] = nullptr;
    slot = -1;
    dirty_ = true;
    --live_;
}

void AnimationSystem::ComponentDestroyed(Component& c) {
    // Catches a component that is destroyed while still listed; if OnDisable has already removed
    // it, its slot is -1 and nothing happens.
    if (auto* a = dynamic_cast<Animator*>(&c)) Remove(a->systemSlot_);
    else if (auto* p = dynamic_cast<Animation*>(&c)) Remove(p->systemSlot_);
}

void AnimationSystem::PostUpdate(float dt) {
    // Frozen game time freezes animation.
    if (dt <= 0) return;
    // Events may enable more animators: those wait for the next frame.
    const size_t n = items_.size();
    for (size_t i = 0; i < n; ++i) {
        // Read by index each time, since an event may add components and make the vector move its
        // storage.
        Component* c = items_[i];
        if (!c) continue;
        if (auto* a = dynamic_cast<Animator*>(c)) a->Evaluate(dt);
        else static_cast<Animation*>(c)->Evaluate(dt);
    }
    if (!dirty_) return;
    // Closes the gaps once the walk is over, keeping the order and telling each component its new
    // slot: in [A, null, B], B moves from slot 2 to 1.
    size_t w = 0;
    for (Component* c : items_) {
        if (!c) continue;
        if (auto* a = dynamic_cast<Animator*>(c)) a->systemSlot_ = static_cast<int>(w);
        else static_cast<Animation*>(c)->systemSlot_ = static_cast<int>(w);
        items_[w++] = c;
    }
    items_.resize(w);
    dirty_ = false;
}

void AnimationSystem::AddController(std::shared_ptr<AnimatorController> c) {
    // A controller of the same name is replaced. Reading c->name here is fine, because std::move
    // is only a cast and the pointer moves in the assignment itself.
    if (c) controllers_[c->name] = std::move(c);
}

void AnimationSystem::AddClip(std::shared_ptr<AnimationClip> c) {
    if (c) clips_[c->name] = std::move(c);
}

// Null means the file could not be read. A file with broken JSON still gives an empty controller.
std::shared_ptr<AnimatorController> AnimationSystem::LoadControllerFile(const std::string& path) {
    auto text = engine_.assets().ReadText(path);
    if (!text) return nullptr;
    return AnimatorController::FromJsonText(*text, path, engine_.log());
}

std::shared_ptr<AnimatorController> AnimationSystem::FindController(const std::string& name) {
    if (auto it = controllers_.find(name); it != controllers_.end()) return it->second;
    // For "hero" this tries hero.json and then animation/hero.json; the bare name is used as a
    // path only if it already ends in .json. The size test keeps size() - 5 from wrapping below
    // zero.
    for (const std::string& path : {name, name + ".json", "animation/" + name + ".json"}) {
        if (path.size() < 5 || path.compare(path.size() - 5, 5, ".json") != 0) continue;
        if (auto c = LoadControllerFile(path)) {
            if (c->name.empty()) c->name = name;
            // Stored under the name asked for, which may differ from the name inside the file.
            // Empty controllers from broken files are stored too, so their warning is not repeated
            // at each lookup.
            controllers_[name] = c;
            return c;
        }
    }
    return nullptr;
}

std::shared_ptr<AnimationClip> AnimationSystem::FindClip(const std::string& name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    for (const std::string& path : {name + ".json", "animation/" + name + ".json"}) {
        auto text = engine_.assets().ReadText(path);
        if (!text) continue;
        std::string why;
        std::optional<Json> j = ParseJsonText(*text, why);
        std::vector<std::string> w;
        auto clip = j ? AnimationClip::FromJson(*j, path, w) : nullptr;
        if (!j) w.push_back(path + ": " + why);
        for (const auto& m : w) engine_.log().Warning("Animation clip " + m);
        // A file that exists but gives no clip ends the search, so the second path is not tried.
        // Nothing is stored, and a later call reads the file again.
        if (!clip) return nullptr;
        if (clip->name.empty()) clip->name = name;
        clips_[name] = clip;
        return clip;
    }
    return nullptr;
}

}  // namespace lb
