/*
 * Keeps an object's own active flag apart from its effective state in the hierarchy, and turns
 * changes of the effective state into component notifications. SetActive and OnParentChanged
 * compute the new state and hand any change to PropagateActive, which notifies this object's
 * components before descending to its children. Adopt brings a new component into the same cycle.
 * Changes to tags, components and active state also raise the engine's structureVersion_.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace lb {

SceneObject::SceneObject(Scene* scene, std::string objectName)
    : name(std::move(objectName)), scene_(scene), transform_(this) {}

SceneObject::~SceneObject() {
    // Components go first: their destructors may still look at the object.
    components_.clear();
}

Engine& SceneObject::engine() const { return scene_->engine(); }

void SceneObject::SetTag(const std::string& tag) {
    if (!engine().IsTagDeclared(tag)) throw std::runtime_error("Tag: " + tag + " is not defined.");
    if (tag_ != tag) ++engine().structureVersion_;
    tag_ = tag;
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) throw std::out_of_range("A layer is 0 to 31; got " + std::to_string(layer) + " on " + Path());
    // A layer change is counted in the transforms' change counter, not in structureVersion_.
    if (layer_ != layer) ++Transform::changeCount_;
    layer_ = layer;
}

SceneObject* SceneObject::parent() const {
    Transform* p = transform_.parent();
    return p ? &p->object() : nullptr;
}

void SceneObject::SetParent(SceneObject* newParent, bool worldPositionStays) {
    transform_.SetParent(newParent ? &newParent->transform_ : nullptr, worldPositionStays);
}

std::vector<SceneObject*> SceneObject::children() const {
    std::vector<SceneObject*> out;
    out.reserve(transform_.children().size());
    for (Transform* t : transform_.children()) out.push_back(&t->object());
    return out;
}

std::string SceneObject::Path() const {
    std::string p = name;
    for (Transform* t = transform_.parent(); t; t = t->parent()) p = t->object().name + "/" + p;
    return p;
}

SceneObject* SceneObject::FindChild(const std::string& path) const {
    const SceneObject* cur = this;
    size_t start = 0;
    // Each pass resolves one part of the path: "B/C" picks child B, then C beneath it. The first
    // child with a matching name is taken and never reconsidered, so a later sibling of the same
    // name is not searched. An empty part matches only a child whose name is empty.
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const SceneObject* next = nullptr;
        for (Transform* t : cur->transform_.children())
            if (t->object().name == part) { next = &t->object(); break; }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<SceneObject*>(cur);
}

Component* SceneObject::AddComponent(const ClassInfo& cls) {
    if (!cls.addTo) return nullptr;
    return cls.addTo(*this);
}

Component* SceneObject::AttachComponent(std::unique_ptr<Component> c) { return Adopt(std::move(c)); }

Component* SceneObject::GetComponent(const ClassInfo& cls) const {
    for (const auto& c : components_)
        if (!c->destroyRequested() && c->GetClass().IsA(cls)) return c.get();
    return nullptr;
}

Component* SceneObject::Adopt(std::unique_ptr<Component> c) {
    c->owner_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    ++engine().structureVersion_;
    // Nothing is notified here while the scene is building or the object is inactive. For an
    // inactive object, ActivateComponents catches up on awake and enable when it is next shown.
    if (scene_->building() || !activeInHierarchy_ || destroyRequested_) return raw;
    engine().NotifyAwake(*raw);
    // The awake callback may have disabled, enabled or destroyed the component, or hidden this
    // object, so every condition is read afresh.
    if (raw->enabled_ && !raw->enabledState_ && !raw->destroyRequested_ && activeInHierarchy_) engine().NotifyEnable(*raw);
    return raw;
}

void SceneObject::SetActive(bool value) {
    if (activeSelf_ == value || destroyRequested_) return;
    activeSelf_ = value;
    SceneObject* p = parent();
    // Under an inactive parent only activeSelf_ changes; the stored value takes effect when the
    // parent becomes active.
    bool now = value && (!p || p->activeInHierarchy_);
    if (now != activeInHierarchy_) PropagateActive(now);
}

void SceneObject::OnParentChanged() {
    SceneObject* p = parent();
    bool now = activeSelf_ && (!p || p->activeInHierarchy_);
    if (now != activeInHierarchy_) PropagateActive(now);
}

void SceneObject::PropagateActive(bool nowActive) {
    // Set before any callback runs, so that callbacks see the new state and a nested SetActive
    // compares against it.
    activeInHierarchy_ = nowActive;
    ++engine().structureVersion_;
    if (!scene_->building() && !destroyRequested_) {
        if (nowActive) ActivateComponents();
        else DeactivateComponents();
    }
    // Callbacks above may re-parent or hide things; walk a snapshot and re-check each child.
    for (SceneObject* child : children()) {
        // Uses the member rather than nowActive, because a callback may have flipped it. A child
        // with activeSelf_ false stays inactive when its parent is shown, and its subtree is not
        // visited.
        bool childNow = child->activeSelf_ && activeInHierarchy_;
        if (child->activeInHierarchy_ != childNow) child->PropagateActive(childNow);
    }
}

void SceneObject::ActivateComponents() {
    Engine& e = engine();
    // Go by index and read the size each time: a callback may add components, which can reallocate
    // the vector and would invalidate iterators.
    for (size_t i = 0; i < components_.size(); ++i) {
        // A callback that hides this object ends the pass, leaving the remaining components
        // without notifications.
        if (!activeInHierarchy_) return;
        Component* c = components_[i].get();
        if (c->destroyRequested_) continue;
        // Awake is skipped for components that have already had it, while enable can run again
        // each time the object is shown.
        if (!c->awoken_) e.NotifyAwake(*c);
        if (c->enabled_ && !c->enabledState_ && !c->destroyRequested_ && activeInHierarchy_) e.NotifyEnable(*c);
    }
}

void SceneObject::DeactivateComponents() {
    Engine& e = engine();
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->enabledState_) e.NotifyDisable(*c);
    }
}

int SceneObject::RootSiblingIndex() const {
    const auto& order = scene_->rootOrder_;
    return static_cast<int>(std::find(order.begin(), order.end(), this) - order.begin());
}

void SceneObject::SetRootSiblingIndex(int index) {
    auto& order = scene_->rootOrder_;
    order.erase(std::remove(order.begin(), order.end(), this), order.end());
    // The index counts positions after the removal. With A, B, C, moving A to 2 leaves B, C and
    // inserts at the end, giving B, C, A. Negative values go to the front and large ones to the
    // end.
    size_t i = index < 0 ? 0 : std::min(static_cast<size_t>(index), order.size());
    order.insert(order.begin() + static_cast<long>(i), this);
}

}  // namespace lb
