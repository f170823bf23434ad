#pragma once
// One engine instance: the frame loop, game and unscaled time, scenes, timed calls, tags and
// layers, the seeded random generator, the log, the preference store and the packaged assets.
// Engine modules (physics, navigation, animation, audio, UI) plug in as EngineSystems.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Preferences.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace lb {

// The fixed place of each engine module in every phase of the frame, whatever order the modules
// were first created in (they are created on first use, so that order follows the scene's
// contents): touches become UI events before scripted value changes, the physics step runs in the
// fixed step, agents move their objects before animators pose them and deliver their events, and
// drawing, sound and the platform services see the frame's final state. Modules of the game come
// last, in the order they were added.
enum class SystemOrder : int {
    Input,
    UI,
    ScenarioInput,
    Physics,
    Navigation,
    Animation,
    Render,
    Audio,
    Platform,
    Game,
};

// A module of the engine that takes part in the frame: physics steps inside the fixed-step loop,
// agents and animators after the frame callbacks, rendering at the end of the frame.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Read once, when the system is added.
    virtual SystemOrder order() const { return SystemOrder::Game; }
    // Before anything of the frame runs: what the front end set since the last frame is in place.
    virtual void BeginFrame(double /*realSeconds*/) {}
    // After the fixed-step callbacks of one step (physics simulation and its contact callbacks).
    virtual void FixedStep(float /*step*/) {}
    // Input and UI events: after the per-frame callbacks, before the timed calls.
    virtual void ProcessInput() {}
    // After the timed calls, before late-frame callbacks (agents, animators, animation events).
    virtual void PostUpdate(float /*deltaTime*/) {}
    // After end-of-frame destruction (rendering).
    virtual void EndFrame() {}
    virtual void SceneUnloading(Scene&) {}
    virtual void SceneLoaded(Scene&) {}
    // A component is about to be freed; drop any pointer kept to it.
    virtual void ComponentDestroyed(Component&) {}
};

struct EngineOptions {
    uint64_t seed = 1;
    std::filesystem::path dataDir;     // preferences, logs; empty: nothing is written
    std::filesystem::path contentDir;  // packaged assets
    // Where baked navigation meshes are kept between runs; empty: under dataDir. Runs with a data
    // folder of their own (scenarios, tests) share one here, so a level is baked once, not per run.
    std::filesystem::path navigationCacheDir;
    bool echoLog = true;
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of the running game (the most recently created live instance).
    static Engine* Current();
    static Engine& Get();

    // ---- frame loop
    static constexpr float kFixedStep = 0.02f;
    static constexpr float kMaximumDeltaTime = 0.33333334f;
    // Advances one rendered frame after `realSeconds` of wall time.
    void Frame(double realSeconds);
    void RunFrames(int frames, double realSecondsPerFrame = 1.0 / 60.0);
    // Runs frames until `gameSeconds` of game time have passed (at least one frame).
    void RunGameSeconds(double gameSeconds, double realSecondsPerFrame = 1.0 / 60.0);

    // Game time of the current frame; inside fixed steps and contact callbacks, the fixed step.
    float deltaTime() const { return inFixedStep_ ? kFixedStep : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double time() const { return inFixedStep_ ? fixedTime_ : time_; }
    double unscaledTime() const { return unscaledTime_; }
    double fixedTime() const { return fixedTime_; }
    float timeScale() const { return timeScale_; }
    // Takes effect from the next frame.
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    int64_t frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }
    int targetFrameRate = 30;

    // ---- leaving the application
    // Asks the front end to end the application after this frame (the window closes, a headless
    // run stops); nothing else stops on its own.
    void Quit() {
        if (!quitRequested_) log_.Info("Quit: the application is asked to close");
        quitRequested_ = true;
    }
    bool quitRequested() const { return quitRequested_; }

    // ---- scenes
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    // The registered scenes, by name.
    std::vector<std::string> SceneNames() const;
    // Switches at the start of the next frame; an unknown name is logged and nothing loads.
    void LoadScene(const std::string& name);
    // Builds the scene now (test set-up and the first scene at start).
    Scene* LoadSceneNow(const std::string& name);
    // Loads in the background: the current scene keeps running until the new one activates.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // An empty scene to build in code (tests); it becomes the active scene at once.
    Scene& CreateScene(const std::string& name);
    Scene* activeScene() const { return activeScene_.get(); }
    Scene& persistentScene() { return *persistent_; }
    // Root objects only: moves the object to the area that survives scene loads.
    void DontDestroyOnLoad(SceneObject* obj);

    // ---- objects
    SceneObject* CreateObject(const std::string& name, SceneObject* parent = nullptr);
    // A copy of `original` with its children and components; references inside it point to the copy.
    SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
    SceneObject* Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation,
                             SceneObject* parent = nullptr);
    // Disable notifications at once; the object leaves at the end of the frame.
    void Destroy(SceneObject* obj);
    void Destroy(Component* c);

    // Active objects only, in every loaded scene.
    SceneObject* Find(const std::string& nameOrPath) const;
    SceneObject* FindWithTag(const std::string& tag) const;
    std::vector<SceneObject*> FindGameObjectsWithTag(const std::string& tag) const;
    template <class T>
    std::vector<T*> FindObjectsOfType() const;
    template <class T>
    T* FindObjectOfType() const;
    void ForEachActiveObject(const std::function<void(SceneObject&)>& fn) const;
    // Changes whenever what the searches above can return may have changed (an object created,
    // destroyed, shown, hidden or re-tagged, a component added or removed, a scene switched), so
    // code that looks things up every frame can keep what it found until then.
    uint64_t structureVersion() const { return structureVersion_; }

    // ---- tags and layers
    void DeclareTag(const std::string& tag) { tags_.insert(tag); }
    bool IsTagDeclared(const std::string& tag) const { return tags_.count(tag) > 0; }
    void SetLayerName(int layer, const std::string& name);
    // -1 for an unknown name.
    int NameToLayer(const std::string& name) const;
    std::string LayerToName(int layer) const;
    uint32_t GetMask(std::initializer_list<std::string> layerNames) const;

    // ---- timed calls
    void ScheduleCall(Component& c, const std::string& operation, float delay, float period);
    void CancelCalls(const Component& c, const std::string& operation);
    bool HasPendingCall(const Component& c, const std::string& operation) const;

    // ---- systems
    template <class T>
    T& AddSystem(std::unique_ptr<T> system);
    template <class T>
    T* GetSystem() const;
    // The systems' types in the order the frame calls them.
    std::vector<std::type_index> SystemTypes() const;
    // Called every frame after the per-frame callbacks (the front end feeds input here, tests too).
    std::vector<std::function<void()>> frameHooks;

    // ---- services
    Log& log() { return log_; }
    Random& random() { return random_; }
    Preferences& prefs() { return prefs_; }
    Assets& assets() { return assets_; }
    const EngineOptions& options() const { return options_; }

    // The number of failures isolated at callback boundaries so far.
    size_t failureCount() const { return failures_; }

private:
    friend class SceneObject;
    friend class Component;
    friend class EngineCallbacks;
    friend class Scene;

    struct TimedCall {
        Ref<Component> target;
        std::string operation;
        double due;
        double period;
        uint64_t sequence;
        bool cancelled = false;
    };

    void NotifyAwake(Component& c);
    void NotifyEnable(Component& c);
    void NotifyDisable(Component& c);
    void RunPendingStarts();
    void RunCallbacks(int phase);
    void RunTimedCalls(bool zeroDelayOnly);
    void RunFixedSteps();
    void EndOfFrameDestruction();
    void SwitchToScene(const std::string& name);
    void FinishSceneBuild(Scene& scene);
    void UnloadScene(std::unique_ptr<Scene> scene);
    void FreeObject(SceneObject& obj);
    SceneObject* CopyHidden(const SceneObject& original, SceneObject* parent);
    void RequestDestroyTree(SceneObject& obj);
    const std::string* LookupScene(const std::string& name) const;
    void ReportFailure(const Object* where, const char* operation, const char* what);
    template <class F>
    void ForEachSystem(F&& fn);

    EngineOptions options_;
    Log log_;
    Random random_;
    Preferences prefs_;
    Assets assets_;

    double time_ = 0, fixedTime_ = 0, unscaledTime_ = 0;
    float deltaTime_ = 0, unscaledDeltaTime_ = 0, timeScale_ = 1;
    bool inFixedStep_ = false;
    bool quitRequested_ = false;
    int64_t frameCount_ = 0;

    std::map<std::string, SceneBuilder> sceneBuilders_;
    std::vector<std::string> sceneOrder_;
    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> persistent_;
    std::string pendingSceneLoad_;
    std::vector<std::shared_ptr<AsyncOperation>> asyncLoads_;

    std::set<std::string> tags_;
    std::string layerNames_[32];

    std::vector<Ref<Component>> pendingStarts_;
    // Per-frame, fixed and late callback lists; bucket 0 runs before bucket 1 (dispatchers first).
    struct CallbackBucket {
        std::vector<Component*> items;
        bool dirty = false;
    };
    CallbackBucket callbacks_[3][2];

    std::vector<TimedCall> timedCalls_;
    uint64_t nextCallSequence_ = 0;

    std::vector<Ref<SceneObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;

    struct SystemEntry {
        std::type_index type;
        SystemOrder order;
        std::unique_ptr<EngineSystem> system;
    };
    void InsertSystem(std::type_index type, std::unique_ptr<EngineSystem> system);
    std::vector<SystemEntry> systems_;  // sorted by order, then by creation
    size_t failures_ = 0;
    uint64_t structureVersion_ = 1;
    Engine* previous_ = nullptr;
};

template <class T>
std::vector<T*> Engine::FindObjectsOfType() const {
    std::vector<T*> out;
    ForEachActiveObject([&](SceneObject& o) {
        for (T* c : o.GetComponents<T>()) out.push_back(c);
    });
    return out;
}

template <class T>
T* Engine::FindObjectOfType() const {
    auto all = FindObjectsOfType<T>();
    return all.empty() ? nullptr : all.front();
}

// What a search of the loaded scenes found, kept until their structure changes: for code that
// looks the same things up every frame (a search walks every object of the scene).
template <class T>
class CachedObjectsOfType {
public:
    const std::vector<Ref<T>>& Get(const Engine& engine) {
        if (version_ != engine.structureVersion()) {
            found_.clear();
            for (T* t : engine.FindObjectsOfType<T>()) found_.emplace_back(t);
            version_ = engine.structureVersion();
        }
        return found_;
    }
    // The first of them, as Engine::FindObjectOfType.
    T* First(const Engine& engine) {
        const auto& all = Get(engine);
        return all.empty() ? nullptr : all.front().Get();
    }

private:
    uint64_t version_ = 0;
    std::vector<Ref<T>> found_;
};

// Engine::Find by name or path, kept the same way.
class CachedFind {
public:
    explicit CachedFind(std::string nameOrPath) : nameOrPath_(std::move(nameOrPath)) {}
    SceneObject* Get(const Engine& engine) {
        if (version_ != engine.structureVersion()) {
            found_ = engine.Find(nameOrPath_);
            version_ = engine.structureVersion();
        }
        return found_.Get();
    }

private:
    std::string nameOrPath_;
    uint64_t version_ = 0;
    Ref<SceneObject> found_;
};

template <class T>
T& Engine::AddSystem(std::unique_ptr<T> system) {
    T& ref = *system;
    InsertSystem(std::type_index(typeid(T)), std::move(system));
    return ref;
}

template <class T>
T* Engine::GetSystem() const {
    for (const auto& entry : systems_)
        if (entry.type == std::type_index(typeid(T))) return static_cast<T*>(entry.system.get());
    return nullptr;
}

}  // namespace lb
