#pragma once
// The base of every script and engine component attached to a scene object. The engine calls the
// protected callbacks below (created, enabled, first active, per frame, per fixed step, late frame,
// disabled, destroyed, contacts); a class describes its fields and named operations once with
// LB_COMPONENT (see Reflection.h).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ClassInfo.h"
#include "engine/core/Object.h"

namespace lb {

class SceneObject;
class Transform;
class Engine;
class Collider;
struct Collision;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    ~Component() override;

    SceneObject& object() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled and on an active object: the state in which it gets its callbacks.
    bool isActiveAndEnabled() const { return enabledState_; }
    bool destroyRequested() const { return destroyRequested_; }

    template <class T>
    T* GetComponent() const;

    // Calls a named operation of this component after `delay` seconds of game time.
    void Invoke(const std::string& operation, float delay);
    void InvokeRepeating(const std::string& operation, float delay, float period);
    void CancelInvoke(const std::string& operation = "");
    bool IsInvoking(const std::string& operation = "") const;
    // Runs a named operation now (animation events, UI bindings). False when the class has none.
    bool CallOperation(const std::string& operation);

    std::string DebugName() const override;

    static const ClassInfo& StaticClass();
    virtual const ClassInfo& GetClass() const { return StaticClass(); }
    // A copy for template instantiation; none for classes that cannot be copied.
    virtual std::unique_ptr<Component> CloneComponent() const { return nullptr; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnApplicationPause(bool) {}

private:
    friend class SceneObject;
    friend class Engine;
    friend class EngineCallbacks;

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledState_ = false;   // the last enable notification is in force
    bool destroyRequested_ = false;
    bool everActive_ = false;
    int callbackSlot_[3] = {-1, -1, -1};
};

// Entry points for engine modules (physics, UI, animation) that deliver callbacks to components.
// Every call is isolated: a failure is logged with the object and operation and goes no further.
class EngineCallbacks {
public:
    static void TriggerEnter(Component& c, Collider& other);
    static void TriggerStay(Component& c, Collider& other);
    static void TriggerExit(Component& c, Collider& other);
    static void CollisionEnter(Component& c, const Collision& collision);
    static void ApplicationPause(Component& c, bool paused);
    // Runs fn for component c under the engine's error boundary; returns false when it failed.
    template <class F>
    static bool Guarded(Component* c, const char* operation, F&& fn);
    static void ReportFailure(const Object* where, const char* operation, const char* what);
};

template <class F>
bool EngineCallbacks::Guarded(Component* c, const char* operation, F&& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        ReportFailure(c, operation, e.what());
    } catch (...) {
        ReportFailure(c, operation, "unknown failure");
    }
    return false;
}

}  // namespace lb
