/*
 * Links a component to its owner and, through it, to the engine, which does the actual enabling,
 * timing and failure reporting. owner_ is null until the component is attached, so transform(),
 * engine() and the timed calls need an attached component. Contact and pause callbacks enter
 * through EngineCallbacks, which contains their exceptions.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"

namespace lb {

// Takes over the enabled flag alone; owner, life-cycle flags and callback slots start at their
// defaults, so a copy is unattached and not yet awake.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() = default;

const ClassInfo& Component::StaticClass() {
    static const ClassInfo info = [] {
        ClassInfo c;
        c.name = "Component";
        return c;
    }();
    return info;
}

Transform& Component::transform() const { return owner_->transform(); }
Engine& Component::engine() const { return owner_->engine(); }

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // The new value is already stored, but no callback runs while the component is detached, being
    // destroyed, inactive or in a scene under construction.
    if (!owner_ || destroyRequested_ || !owner_->activeInHierarchy() || owner_->scene().building()) return;
    // enabledState_ records the notification in force, so the same one is not sent twice.
    if (value && !enabledState_) engine().NotifyEnable(*this);
    else if (!value && enabledState_) engine().NotifyDisable(*this);
}

// A period of -1 marks a call that does not repeat.
void Component::Invoke(const std::string& operation, float delay) { engine().ScheduleCall(*this, operation, delay, -1); }
void Component::InvokeRepeating(const std::string& operation, float delay, float period) {
    engine().ScheduleCall(*this, operation, delay, period);
}
void Component::CancelInvoke(const std::string& operation) { engine().CancelCalls(*this, operation); }
bool Component::IsInvoking(const std::string& operation) const { return engine().HasPendingCall(*this, operation); }

// False means only that the name is unknown; an exception from the operation reaches the caller.
bool Component::CallOperation(const std::string& operation) {
    const OperationInfo* op = GetClass().FindOperation(operation);
    if (!op) return false;
    op->call(*this);
    return true;
}

std::string Component::DebugName() const {
    return (owner_ ? owner_->Path() : std::string("<detached>")) + " (" + GetClass().name + ")";
}

void EngineCallbacks::ReportFailure(const Object* where, const char* operation, const char* what) {
    if (Engine* e = Engine::Current()) e->ReportFailure(where, operation, what);
}

// The guard turns an exception into a report, so the module delivering contacts can go on to the
// next component.
void EngineCallbacks::TriggerEnter(Component& c, Collider& other) {
    Guarded(&c, "OnTriggerEnter", [&] { c.OnTriggerEnter(other); });
}
void EngineCallbacks::TriggerStay(Component& c, Collider& other) {
    Guarded(&c, "OnTriggerStay", [&] { c.OnTriggerStay(other); });
}
void EngineCallbacks::TriggerExit(Component& c, Collider& other) {
    Guarded(&c, "OnTriggerExit", [&] { c.OnTriggerExit(other); });
}
void EngineCallbacks::CollisionEnter(Component& c, const Collision& collision) {
    Guarded(&c, "OnCollisionEnter", [&] { c.OnCollisionEnter(collision); });
}
void EngineCallbacks::ApplicationPause(Component& c, bool paused) {
    Guarded(&c, "OnApplicationPause", [&] { c.OnApplicationPause(paused); });
}

}  // namespace lb
