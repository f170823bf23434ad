#pragma once
// A scene object: name, tag, layer, active flag, transform and the components it owns.
// Showing and hiding (SetActive) cascade to the children as the engine does.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace lb {

class Scene;

class SceneObject : public Object {
public:
    SceneObject(Scene* scene, std::string name);
    ~SceneObject() override;

    std::string name;

    Scene& scene() const { return *scene_; }
    Engine& engine() const;
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& tag() const { return tag_; }
    // Raises an error for a tag the project has not declared.
    void SetTag(const std::string& tag);
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);
    bool destroyRequested() const { return destroyRequested_; }

    SceneObject* parent() const;
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    std::vector<SceneObject*> children() const;
    // Path from the scene root, names joined by '/'.
    std::string Path() const;
    // Child (or deeper descendant, with '/') by name, inactive ones included.
    SceneObject* FindChild(const std::string& path) const;

    template <class T>
    T* AddComponent();
    Component* AddComponent(const ClassInfo& cls);
    // Takes ownership of a component built elsewhere (copies, layout data).
    Component* AttachComponent(std::unique_ptr<Component> c);
    // First component of kind T on this object, disabled ones included.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    Component* GetComponent(const ClassInfo& cls) const;
    // Searches this object and its descendants; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    std::string DebugName() const override { return Path(); }

private:
    friend class Scene;
    friend class Engine;
    friend class Transform;
    void OnParentChanged();
    int RootSiblingIndex() const;
    void SetRootSiblingIndex(int index);
    void PropagateActive(bool nowActive);
    void ActivateComponents();
    void DeactivateComponents();
    Component* Adopt(std::unique_ptr<Component> c);

    Scene* scene_;
    Transform transform_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;
    bool freed_ = false;  // destroy notifications sent; memory goes with the scene's next sweep
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* SceneObject::AddComponent() {
    return static_cast<T*>(Adopt(std::make_unique<T>()));
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested()) out.push_back(t);
    return out;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* c : transform_.children())
        if (T* t = c->object().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* c : transform_.children())
        for (T* t : c->object().GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T>
T* SceneObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        const SceneObject& o = t->object();
        if (!includeInactive && !o.activeInHierarchy()) continue;
        if (T* c = o.GetComponent<T>()) return c;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace lb
