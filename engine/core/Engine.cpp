/*
 * Runs one engine instance: a frame advances the clocks, applies a requested scene switch, then
 * takes components and systems through their phases in a fixed order. Enabled components sit in
 * per-phase callback lists and wait in a queue for Start; timed calls and destruction requests are
 * queued too and drained at set points of the frame. Destroying has two stages, a request that
 * disables and flags, and a later pass that notifies and frees. Because callbacks can change these
 * lists while they are walked, the loops use indices, batches and flags instead of erasing in
 * place.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <unordered_map>

namespace lb {

namespace {
// Top of a chain of live engines: each constructor saves the former value in previous_ and the
// destructor puts it back, so a nested engine can take over for a while.
Engine*& CurrentEngine() {
    static Engine* current = nullptr;
    return current;
}
// Gives GetLog something to return while no engine exists, so its callers need no null check.
Log& FallbackLog() {
    static Log log;
    return log;
}
// The phase index 0, 1 or 2 is shared by this table, kPhaseBits, callbacks_ and callbackSlot_; all
// four must keep the same order.
constexpr const char* kPhaseNames[3] = {"Update", "FixedUpdate", "LateUpdate"};
constexpr uint8_t kPhaseBits[3] = {kCbUpdate, kCbFixedUpdate, kCbLateUpdate};

std::string Lower(std::string s) {
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

Log& GetLog() {
    Engine* e = Engine::Current();
    return e ? e->log() : FallbackLog();
}

Engine::Engine(EngineOptions options) : options_(std::move(options)), random_(options_.seed) {
    previous_ = CurrentEngine();
    CurrentEngine() = this;
    if (!options_.echoLog) log_.SetEchoLevel(static_cast<int>(LogLevel::Exception) + 1);
    // Log times follow real time, so they keep advancing when the time scale is 0. The lambda
    // holds this, which is why the engine must not be copied or moved.
    log_.SetClock([this] { return unscaledTime_; });
    assets_.SetRoot(options_.contentDir);
    if (!options_.dataDir.empty()) prefs_.Open(options_.dataDir / "preferences.json", &log_);
    else prefs_.Open({}, &log_);
    for (const char* t : {"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player", "GameController"})
        tags_.insert(t);
    layerNames_[0] = "Default";
    layerNames_[1] = "TransparentFX";
    layerNames_[2] = "Ignore Raycast";
    layerNames_[4] = "Water";
    layerNames_[5] = "UI";
    persistent_ = std::make_unique<Scene>(this, "DontDestroyOnLoad");
}

// Scenes go before the systems, because unloading still calls SceneUnloading and
// ComponentDestroyed on them. This engine stays current until the end, so OnDisable and OnDestroy
// code can still reach it.
Engine::~Engine() {
    EndOfFrameDestruction();
    if (activeScene_) UnloadScene(std::move(activeScene_));
    if (persistent_) UnloadScene(std::move(persistent_));
    systems_.clear();
    if (CurrentEngine() == this) CurrentEngine() = previous_;
}

Engine* Engine::Current() { return CurrentEngine(); }
Engine& Engine::Get() {
    Engine* e = CurrentEngine();
    if (!e) throw std::logic_error("no engine is running");
    return *e;
}

// ------------------------------------------------------------------ lifecycle notifications

void Engine::NotifyAwake(Component& c) {
    // Both flags are set before the call, so an Awake that fails still counts as done. everActive_
    // later decides whether the component receives OnDestroy.
    c.awoken_ = true;
    c.everActive_ = true;
    EngineCallbacks::Guarded(&c, "Awake", [&] { c.Awake(); });
}

// Registers the component only for the phases its class overrides, so the others cost nothing per
// frame. The slot remembers its index in the list, which lets NotifyDisable remove it without a
// search.
void Engine::NotifyEnable(Component& c) {
    c.enabledState_ = true;
    uint8_t overridden = c.GetClass().overriddenCallbacks;
    // Negative execution orders share bucket 0 and the rest bucket 1. The exact value does not
    // sort within a bucket; there, registration order counts.
    int bucket = c.GetClass().executionOrder < 0 ? 0 : 1;
    for (int phase = 0; phase < 3; ++phase) {
        if (!(overridden & kPhaseBits[phase]) || c.callbackSlot_[phase] >= 0) continue;
        auto& items = callbacks_[phase][bucket].items;
        c.callbackSlot_[phase] = static_cast<int>(items.size());
        items.push_back(&c);
    }
    // Enabling, disabling and enabling again before Start queues two references. RunPendingStarts
    // skips the second because started_ is set by then.
    if (!c.started_) pendingStarts_.emplace_back(&c);
    EngineCallbacks::Guarded(&c, "OnEnable", [&] { c.OnEnable(); });
}

void Engine::NotifyDisable(Component& c) {
    c.enabledState_ = false;
    int bucket = c.GetClass().executionOrder < 0 ? 0 : 1;
    for (int phase = 0; phase < 3; ++phase) {
        int& slot = c.callbackSlot_[phase];
        if (slot < 0) continue;
        auto& b = callbacks_[phase][bucket];
        // The entry is nulled, not erased, because RunCallbacks may be walking this list by index
        // right now. The dirty flag asks it to close the gaps after its pass.
        b.items[static_cast<size_t>(slot)] = nullptr;
        b.dirty = true;
        slot = -1;
    }
    EngineCallbacks::Guarded(&c, "OnDisable", [&] { c.OnDisable(); });
}

void Engine::InsertSystem(std::type_index type, std::unique_ptr<EngineSystem> system) {
    SystemOrder order = system->order();
    // upper_bound lands after entries of equal order, so equals keep their creation order. With
    // Input, Physics, Physics present, another Physics goes in at index 3.
    auto at = std::upper_bound(systems_.begin(), systems_.end(), order,
                               [](SystemOrder o, const SystemEntry& e) { return o < e.order; });
    systems_.insert(at, SystemEntry{type, order, std::move(system)});
}

std::vector<std::type_index> Engine::SystemTypes() const {
    std::vector<std::type_index> types;
    for (const auto& entry : systems_) types.push_back(entry.type);
    return types;
}

// Systems are created lazily, often from inside a callback of another system. A new one whose
// place is still ahead in this walk is called in it; one placed behind waits for the next.
template <class F>
void Engine::ForEachSystem(F&& fn) {
    for (size_t i = 0; i < systems_.size(); ++i) {
        // The system's address stays the same when entries shift, so it serves to find the place
        // again. If the system at index 2 inserts one at index 0, it moves to 3, i follows, and
        // the walk goes on at 4 without calling it twice.
        EngineSystem* current = systems_[i].system.get();
        fn(*current);
        while (systems_[i].system.get() != current) ++i;  // insertions before it moved it along
    }
}

void Engine::RunPendingStarts() {
    // A Start may enable further components, which land in the emptied queue and are started in
    // another round, so none is left waiting when this returns.
    while (!pendingStarts_.empty()) {
        auto batch = std::move(pendingStarts_);
        pendingStarts_.clear();
        for (auto& ref : batch) {
            Component* c = ref.Get();
            // A component disabled before its Start is dropped here; NotifyEnable queues it again
            // when it is next enabled.
            if (!c || c->started_ || !c->enabledState_) continue;
            // Set before the call so that Start runs at most once, even if it fails or toggles the
            // component.
            c->started_ = true;
            EngineCallbacks::Guarded(c, "Start", [&] { c->Start(); });
        }
    }
}

void Engine::RunCallbacks(int phase) {
    for (auto& bucket : callbacks_[phase]) {
        // Entries added during the pass are first called in the next pass.
        size_t n = bucket.items.size();
        for (size_t i = 0; i < n; ++i) {
            // Read again at each step, since an earlier callback may have nulled the slot by
            // disabling this component.
            Component* c = bucket.items[i];
            // The started_ test matters for bucket 1: a component enabled by a bucket 0 callback
            // is already in the list when its size is taken, but has not had its Start.
            if (!c || !c->started_) continue;
            EngineCallbacks::Guarded(c, kPhaseNames[phase], [&] {
                switch (phase) {
                    case 0: c->Update(); break;
                    case 1: c->FixedUpdate(); break;
                    default: c->LateUpdate(); break;
                }
            });
        }
        if (!bucket.dirty) continue;
        // Closes the gaps in place, keeping the order and rewriting the moved slots. [A, null, C]
        // becomes [A, C], and C's slot changes from 2 to 1; a stale slot would make NotifyDisable
        // null the wrong entry.
        size_t w = 0;
        for (size_t r = 0; r < bucket.items.size(); ++r) {
            Component* c = bucket.items[r];
            if (!c) continue;
            c->callbackSlot_[phase] = static_cast<int>(w);
            bucket.items[w++] = c;
        }
        bucket.items.resize(w);
        bucket.dirty = false;
    }
}

void Engine::ReportFailure(const Object* where, const char* operation, const char* what) {
    ++failures_;
    log_.Exception(std::string(what) + "\n  in " + operation + " of " + (where ? where->DebugName() : std::string("?")));
}

// ------------------------------------------------------------------ frame loop

void Engine::Frame(double realSeconds) {
    if (realSeconds < 0) realSeconds = 0;
    // Runs before the clocks move, so a system reading the time in BeginFrame still sees the
    // previous frame's values.
    ForEachSystem([&](EngineSystem& sys) { sys.BeginFrame(realSeconds); });
    unscaledDeltaTime_ = static_cast<float>(realSeconds);
    unscaledTime_ += realSeconds;
    // The cap applies after scaling and to game time only. At scale 1 a 0.5 s stall advances the
    // game by about 0.333 s while unscaledTime_ gains the full 0.5 s.
    deltaTime_ = std::min(static_cast<float>(realSeconds) * timeScale_, kMaximumDeltaTime);

    // 1. a scene load requested last frame takes effect now; background loads advance
    if (!pendingSceneLoad_.empty()) {
        std::string name = std::move(pendingSceneLoad_);
        pendingSceneLoad_.clear();
        // A direct load replaces the background loads. They are marked done although their scenes
        // are not activated, so code that polls isDone does not wait forever.
        for (auto& op : asyncLoads_) op->isDone = true, op->progress = 1.0f;
        asyncLoads_.clear();
        SwitchToScene(name);
    } else if (!asyncLoads_.empty()) {
        // Only the oldest load advances, so queued loads activate in the order they were
        // requested.
        auto op = asyncLoads_.front();
        // Progress grows by 0.45 a frame and holds at 0.9 until activation is allowed. Starting
        // from 0 it reads 0.45, then 0.9, and the third frame switches the scene.
        if (op->progress < 0.9f) {
            op->progress = std::min(0.9f, op->progress + 0.45f);
        } else if (op->allowSceneActivation) {
            // Removed before the switch, because callbacks of the new scene may queue loads of
            // their own. The local shared pointer keeps the operation alive for the lines below.
            asyncLoads_.erase(asyncLoads_.begin());
            SwitchToScene(op->sceneName);
            op->progress = 1.0f;
            op->isDone = true;
        }
    }
    // Game time moves after the scene switch, so Awake and Start calls made while a scene is built
    // see the previous frame's time.
    time_ += deltaTime_;

    // 2. starts, and zero-delay calls made before this frame
    RunPendingStarts();
    RunTimedCalls(true);
    // 3. fixed steps with physics
    RunFixedSteps();
    // 5. per-frame callbacks
    RunPendingStarts();
    RunCallbacks(0);
    // Hooks run ahead of ProcessInput, so input they feed in is handled in the same frame.
    for (auto& hook : frameHooks) hook();
    // 4. input and UI events, after the per-frame pass
    ForEachSystem([&](EngineSystem& sys) { sys.ProcessInput(); });
    // 6. timed calls
    RunTimedCalls(false);
    // 7. agents, animators and their events
    ForEachSystem([&](EngineSystem& sys) { sys.PostUpdate(deltaTime_); });
    // 8. late callbacks
    RunPendingStarts();
    RunCallbacks(2);
    // 9. deferred destruction, then drawing
    EndOfFrameDestruction();
    ForEachSystem([&](EngineSystem& sys) { sys.EndFrame(); });
    ++frameCount_;
}

void Engine::RunFixedSteps() {
    const double step = kFixedStep;
    // The remainder carries over: with time_ at 0.05 and fixedTime_ at 0, two steps run and about
    // 0.01 s waits for a later frame. The small tolerance keeps rounding from delaying a step that
    // is just due. The cap on deltaTime_ limits a frame to 17 steps.
    while (fixedTime_ + step <= time_ + 1e-9) {
        // Makes time() and deltaTime() report the fixed clock, also for the starts just below.
        // fixedTime_ moves after the callbacks, so they see the time at which the step begins.
        inFixedStep_ = true;
        RunPendingStarts();
        RunCallbacks(1);
        ForEachSystem([&](EngineSystem& sys) { sys.FixedStep(kFixedStep); });
        fixedTime_ += step;
        inFixedStep_ = false;
    }
}

void Engine::RunFrames(int frames, double realSecondsPerFrame) {
    for (int i = 0; i < frames; ++i) Frame(realSecondsPerFrame);
}

void Engine::RunGameSeconds(double gameSeconds, double realSecondsPerFrame) {
    double target = time_ + gameSeconds;
    // Frozen time never reaches the target; stop after the same span of real time.
    int64_t guard = static_cast<int64_t>(std::ceil(gameSeconds / realSecondsPerFrame)) * 4 + 4;
    do {
        Frame(realSecondsPerFrame);
    } while (time_ + 1e-9 < target && --guard > 0);
}

// ------------------------------------------------------------------ timed calls

void Engine::ScheduleCall(Component& c, const std::string& operation, float delay, float period) {
    if (delay < 0) delay = 0;
    // The period also encodes the kind of call: above 0 repeats, -1 is a single delayed call, 0 a
    // single call without delay. time() is the fixed clock inside a fixed step, so the delay
    // counts from there.
    TimedCall call{Ref<Component>(&c), operation, time() + delay, period > 0 ? period : -1.0, nextCallSequence_++};
    call.cancelled = false;
    if (delay == 0 && period <= 0) call.period = 0;  // marks a zero-delay call
    timedCalls_.push_back(std::move(call));
}

// Only marks the calls, because RunTimedCalls may be holding indices into this vector; it erases
// them at the end of its pass. An empty operation name matches every call of the component.
void Engine::CancelCalls(const Component& c, const std::string& operation) {
    for (auto& call : timedCalls_)
        if (call.target.Get() == &c && (operation.empty() || call.operation == operation)) call.cancelled = true;
}

bool Engine::HasPendingCall(const Component& c, const std::string& operation) const {
    for (const auto& call : timedCalls_)
        if (!call.cancelled && call.target.Get() == &c && (operation.empty() || call.operation == operation)) return true;
    return false;
}

void Engine::RunTimedCalls(bool zeroDelayOnly) {
    if (timedCalls_.empty()) return;
    uint64_t limit = nextCallSequence_;  // calls scheduled while running wait for the next frame
    std::vector<size_t> due;
    for (size_t i = 0; i < timedCalls_.size(); ++i) {
        const auto& c = timedCalls_[i];
        if (c.cancelled || c.sequence >= limit || c.due > time_ + 1e-9) continue;
        // The early pass takes only calls marked with period 0. A repeating call with no delay has
        // a positive period and waits for the later pass.
        if (zeroDelayOnly && c.period != 0) continue;
        due.push_back(i);
    }
    // Calls run by due time, and those due at the same moment in the order they were scheduled.
    std::sort(due.begin(), due.end(), [&](size_t a, size_t b) {
        const auto& x = timedCalls_[a];
        const auto& y = timedCalls_[b];
        return x.due != y.due ? x.due < y.due : x.sequence < y.sequence;
    });
    std::vector<uint64_t> done;
    for (size_t idx : due) {
        // Copy what we need: running the call may schedule more and grow the vector.
        Ref<Component> target = timedCalls_[idx].target;
        std::string op = timedCalls_[idx].operation;
        uint64_t seq = timedCalls_[idx].sequence;
        double period = timedCalls_[idx].period;
        // Checked again because a call that ran earlier in this pass may have cancelled this one.
        if (timedCalls_[idx].cancelled) continue;
        // Adding to the old due time avoids drift, and a call runs once per pass at most. Due at
        // 1.0 with period 0.1 and time_ at 1.25, it runs once, becomes due at 1.1 and runs again
        // next frame.
        if (period > 0) timedCalls_[idx].due += period;
        else done.push_back(seq);
        Component* c = target.Get();
        if (!c) continue;
        const OperationInfo* info = c->GetClass().FindOperation(op);
        if (!info) {
            log_.Error("Trying to Invoke method: " + c->GetClass().name + "." + op + " couldn't be called.");
            continue;
        }
        EngineCallbacks::Guarded(c, op.c_str(), [&] { info->call(*c); });
    }
    // Erasing waits until here so that the indices in due stay valid during the loop. Finished
    // calls are matched by sequence number, which is unique to each call.
    std::erase_if(timedCalls_, [&](const TimedCall& c) {
        return c.cancelled || !c.target.IsLive() || std::find(done.begin(), done.end(), c.sequence) != done.end();
    });
}

// ------------------------------------------------------------------ objects

SceneObject* Engine::CreateObject(const std::string& name, SceneObject* parent) {
    // A child is created in its parent's scene, which may be the persistent one and not the active
    // one.
    if (parent) return parent->scene().CreateObject(name, parent);
    if (!activeScene_) CreateScene("Untitled");
    return activeScene_->CreateObject(name);
}

// Works in passes: copy the object tree, clone the components, redirect references, then attach to
// the parent. References can only be redirected once the map holds every copy, as a component may
// point at one cloned after it.
SceneObject* Engine::CopyHidden(const SceneObject& original, SceneObject* parent) {
    Scene& scene = parent ? parent->scene() : (activeScene_ ? *activeScene_ : CreateScene("Untitled"));
    std::unordered_map<const Object*, Object*> copies;
    std::vector<std::pair<const SceneObject*, SceneObject*>> pairs;
    // The copy is built hidden so that nothing is notified before references point at the copy.
    std::function<void(const SceneObject&, SceneObject*)> build = [&](const SceneObject& src, SceneObject* dstParent) {
        SceneObject* copy = scene.CreateObject(src.name, dstParent);
        copies[&src] = copy;
        copy->tag_ = src.tag_;
        copy->layer_ = src.layer_;
        copy->transform_.SetLocalPosition(src.transform_.localPosition());
        copy->transform_.SetLocalRotation(src.transform_.localRotation());
        copy->transform_.SetLocalScale(src.transform_.localScale());
        // Only the root is forced inactive; children keep their own flag. When the caller
        // activates the root, each child therefore appears or stays hidden as in the original.
        copy->activeSelf_ = dstParent ? src.activeSelf_ : false;
        copy->activeInHierarchy_ = false;
        pairs.emplace_back(&src, copy);
        for (SceneObject* child : src.children()) build(*child, copy);
    };
    // Built as a root even when a parent is given. If the parent lies inside the original,
    // attaching now would add a child to a list that is being walked.
    build(original, nullptr);
    SceneObject* root = pairs.front().second;
    root->name = original.name + "(Clone)";
    for (auto& [src, dst] : pairs) {
        for (const auto& comp : src->components()) {
            if (comp->destroyRequested()) continue;
            std::unique_ptr<Component> c = comp->CloneComponent();
            if (!c) {
                log_.Warning(comp->GetClass().name + " on " + src->Path() + " cannot be copied; the copy lacks it.");
                continue;
            }
            copies[comp.get()] = c.get();
            dst->Adopt(std::move(c));
        }
    }
    // Maps an original to its copy and yields null for anything outside the copied tree.
    auto remap = [&](Object* o) -> Object* {
        auto it = copies.find(o);
        return it == copies.end() ? nullptr : it->second;
    };
    for (auto& [src, dst] : pairs)
        for (const auto& c : dst->components())
            for (const auto& f : c->GetClass().fields)
                if (f.remap) f.remap(*c, remap);
    if (parent) root->SetParent(parent, false);
    return root;
}

SceneObject* Engine::Instantiate(const SceneObject& original, SceneObject* parent) {
    // Under a parent the copy keeps the template's local pose.
    SceneObject* copy = CopyHidden(original, parent);
    // The copy was built inactive, so this is the step that can activate it. A template that is
    // itself inactive gives an inactive copy.
    copy->SetActive(original.activeSelf());
    return copy;
}

SceneObject* Engine::Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation, SceneObject* parent) {
    // Placed before it is shown, so its created and enabled notifications see the final pose.
    SceneObject* copy = CopyHidden(original, parent);
    copy->transform().SetPositionAndRotation(position, rotation);
    copy->SetActive(original.activeSelf());
    return copy;
}

void Engine::RequestDestroyTree(SceneObject& obj) {
    if (obj.destroyRequested_) return;
    // While a scene is being built its components have not been activated yet, so there is nothing
    // to disable.
    if (obj.activeInHierarchy_ && !obj.scene().building()) obj.DeactivateComponents();
    obj.destroyRequested_ = true;
    ++structureVersion_;
    for (auto& c : obj.components_) c->destroyRequested_ = true;
    for (SceneObject* child : obj.children()) RequestDestroyTree(*child);
}

void Engine::Destroy(SceneObject* obj) {
    if (!obj || obj->destroyRequested_) return;
    RequestDestroyTree(*obj);
    // Only the top object is queued; FreeObject reaches the children through the tree.
    destroyQueue_.emplace_back(obj);
}

void Engine::Destroy(Component* c) {
    if (!c || c->destroyRequested_) return;
    if (c->enabledState_) NotifyDisable(*c);
    c->destroyRequested_ = true;
    ++structureVersion_;
    componentDestroyQueue_.emplace_back(c);
}

// Sends the destroy notifications for a subtree, children before their parent's components. It
// releases no memory, so objects stay readable until their scene removes them.
void Engine::FreeObject(SceneObject& obj) {
    if (obj.freed_) return;
    obj.freed_ = true;
    for (SceneObject* child : obj.children()) FreeObject(*child);
    for (auto& c : obj.components_) {
        if (c->everActive_) EngineCallbacks::Guarded(c.get(), "OnDestroy", [&] { c->OnDestroy(); });
        // Told after OnDestroy but while the component still exists, so a system can use it to
        // find and drop its own pointers.
        ForEachSystem([&](EngineSystem& sys) { sys.ComponentDestroyed(*c); });
    }
}

void Engine::EndOfFrameDestruction() {
    // Destroy notifications may ask for more destruction; keep going until nothing is left.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // Single components go before objects. They leave their owner's list here, so an owner
        // destroyed in the same frame does not send them OnDestroy a second time.
        auto comps = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& ref : comps) {
            Component* c = ref.Get();
            if (!c) continue;
            if (c->everActive_) EngineCallbacks::Guarded(c, "OnDestroy", [&] { c->OnDestroy(); });
            ForEachSystem([&](EngineSystem& sys) { sys.ComponentDestroyed(*c); });
            auto& list = c->owner_->components_;
            std::erase_if(list, [&](const auto& p) { return p.get() == c; });
            ++structureVersion_;
        }
        auto objs = std::move(destroyQueue_);
        destroyQueue_.clear();
        std::vector<Scene*> touched;
        for (auto& ref : objs) {
            SceneObject* o = ref.Get();
            if (!o || o->freed_) continue;
            FreeObject(*o);
            // Takes the object out of its parent's child list, since the parent may live on.
            o->transform_.DetachFromParent();
            touched.push_back(o->scene_);
        }
        // Removes duplicate scenes, so 50 objects destroyed in one scene lead to a single
        // RemoveDestroyed call.
        std::sort(touched.begin(), touched.end());
        touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
        for (Scene* s : touched) s->RemoveDestroyed();
    }
}

// ------------------------------------------------------------------ finding

void Engine::ForEachActiveObject(const std::function<void(SceneObject&)>& fn) const {
    // The active scene comes first, so FindWithTag and FindObjectOfType prefer its objects over
    // persistent ones.
    for (Scene* s : {activeScene_.get(), persistent_.get()}) {
        if (!s) continue;
        // Index loop: fn may create objects.
        for (size_t i = 0; i < s->objects_.size(); ++i) {
            SceneObject* o = s->objects_[i].get();
            if (o->activeInHierarchy()) fn(*o);
        }
    }
}

SceneObject* Engine::Find(const std::string& nameOrPath) const {
    for (Scene* s : {activeScene_.get(), persistent_.get()})
        if (s)
            if (SceneObject* o = s->Find(nameOrPath)) return o;
    return nullptr;
}

SceneObject* Engine::FindWithTag(const std::string& tag) const {
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<SceneObject*> Engine::FindGameObjectsWithTag(const std::string& tag) const {
    // An undeclared tag throws, while a declared tag that no active object carries gives an empty
    // result.
    if (!IsTagDeclared(tag)) throw std::runtime_error("Tag: " + tag + " is not defined.");
    std::vector<SceneObject*> out;
    ForEachActiveObject([&](SceneObject& o) {
        if (o.tag() == tag) out.push_back(&o);
    });
    return out;
}

// ------------------------------------------------------------------ tags and layers

void Engine::SetLayerName(int layer, const std::string& name) {
    if (layer < 0 || layer > 31) throw std::out_of_range("layer " + std::to_string(layer));
    layerNames_[layer] = name;
}

int Engine::NameToLayer(const std::string& name) const {
    // Unnamed layers are skipped, so an empty name gives -1 and not the first unused layer.
    for (int i = 0; i < 32; ++i)
        if (!layerNames_[i].empty() && layerNames_[i] == name) return i;
    return -1;
}

std::string Engine::LayerToName(int layer) const { return layer >= 0 && layer < 32 ? layerNames_[layer] : ""; }

uint32_t Engine::GetMask(std::initializer_list<std::string> layerNames) const {
    uint32_t mask = 0;
    for (const auto& n : layerNames) {
        int l = NameToLayer(n);
        // Unknown names add no bit. "Water" and "UI" with their default layers 4 and 5 give 16 +
        // 32 = 48. The unsigned 1u keeps the shift to bit 31 well defined.
        if (l >= 0) mask |= 1u << l;
    }
    return mask;
}

// ------------------------------------------------------------------ scenes

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
    // Registering a name again replaces its builder but keeps its place in the order.
    if (!sceneBuilders_.count(name)) sceneOrder_.push_back(name);
    sceneBuilders_[name] = std::move(builder);
}

// Ignores case and returns the registered spelling, which the exact lookup in sceneBuilders_
// needs. Of names differing only in case, the first registered wins. The pointer leads into
// sceneOrder_, so it holds only until another scene is registered.
const std::string* Engine::LookupScene(const std::string& name) const {
    std::string want = Lower(name);
    for (const auto& n : sceneOrder_)
        if (Lower(n) == want) return &n;
    return nullptr;
}

bool Engine::HasScene(const std::string& name) const { return LookupScene(name) != nullptr; }

std::vector<std::string> Engine::SceneNames() const {
    std::vector<std::string> names;
    for (const auto& [name, builder] : sceneBuilders_) names.push_back(name);
    return names;
}

void Engine::LoadScene(const std::string& name) {
    const std::string* found = LookupScene(name);
    if (!found) {
        log_.Error("Scene '" + name + "' couldn't be loaded because it has not been added to the list of scenes.");
        return;
    }
    // There is one slot, so a second request before the next frame replaces the first.
    pendingSceneLoad_ = *found;
}

Scene* Engine::LoadSceneNow(const std::string& name) {
    const std::string* found = LookupScene(name);
    if (!found) {
        log_.Error("Scene '" + name + "' couldn't be loaded because it has not been added to the list of scenes.");
        return nullptr;
    }
    SwitchToScene(*found);
    return activeScene_.get();
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    const std::string* found = LookupScene(name);
    if (!found) {
        log_.Error("Scene '" + name + "' couldn't be loaded because it has not been added to the list of scenes.");
        // The caller still gets an operation object, but it is not queued, so Frame does not
        // advance it.
        op->sceneName = name;
        return op;
    }
    op->sceneName = *found;
    asyncLoads_.push_back(op);
    return op;
}

Scene& Engine::CreateScene(const std::string& name) {
    ++structureVersion_;
    // Pending destruction is finished while the old scene still exists, so components already
    // asked to go are notified and removed before the unload walks the rest.
    EndOfFrameDestruction();
    if (activeScene_) UnloadScene(std::move(activeScene_));
    activeScene_ = std::make_unique<Scene>(this, name);
    return *activeScene_;
}

void Engine::SwitchToScene(const std::string& name) {
    ++structureVersion_;
    EndOfFrameDestruction();
    if (activeScene_) UnloadScene(std::move(activeScene_));
    activeScene_ = std::make_unique<Scene>(this, name);
    Scene& scene = *activeScene_;
    // Holds back activation while the builder runs, so objects can be created and linked in any
    // order before the first Awake.
    scene.building_ = true;
    try {
        sceneBuilders_.at(name)(scene);
    } catch (const std::exception& e) {
        ++failures_;
        log_.Exception("Building scene \"" + name + "\" failed: " + e.what());
    }
    FinishSceneBuild(scene);
    ForEachSystem([&](EngineSystem& sys) { sys.SceneLoaded(scene); });
}

void Engine::FinishSceneBuild(Scene& scene) {
    scene.building_ = false;
    // Parent before child, components in the order they were added.
    std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
        // Skipping an inactive object skips its whole subtree. The flags are read on arrival,
        // because an Awake earlier in the walk may have hidden or destroyed this object.
        if (!o.activeInHierarchy_ || o.destroyRequested_) return;
        o.ActivateComponents();
        for (SceneObject* c : o.children()) walk(*c);
    };
    for (SceneObject* root : scene.Roots()) walk(*root);
    // Runs the starts at once, so components that are active have started before systems receive
    // SceneLoaded.
    RunPendingStarts();
}

// Takes ownership, and the callers move their pointer in, so activeScene() is null during the
// notifications of an active scene's unload.
void Engine::UnloadScene(std::unique_ptr<Scene> scene) {
    ++structureVersion_;
    ForEachSystem([&](EngineSystem& sys) { sys.SceneUnloading(*scene); });
    // Disable notifications for everything, then destroy notifications, then free.
    for (SceneObject* root : scene->Roots()) RequestDestroyTree(*root);
    for (SceneObject* root : scene->Roots()) FreeObject(*root);
    scene.reset();
}

void Engine::DontDestroyOnLoad(SceneObject* obj) {
    ++structureVersion_;
    if (!obj) return;
    if (obj->parent()) {
        log_.Warning("Only root objects can survive scene loads: " + obj->Path());
        return;
    }
    if (obj->scene_ == persistent_.get()) return;
    Scene* from = obj->scene_;
    // A scene owns its objects one by one, so each object of the tree must change hands: a root
    // with two children means three transfers. The list is gathered first, so the walk does not
    // depend on objects already moved.
    std::vector<SceneObject*> subtree;
    std::function<void(SceneObject*)> collect = [&](SceneObject* o) {
        subtree.push_back(o);
        for (SceneObject* c : o->children()) collect(c);
    };
    collect(obj);
    for (SceneObject* o : subtree) {
        auto owned = from->Release(o);
        if (owned) persistent_->Adopt(std::move(owned));
    }
}

}  // namespace lb
