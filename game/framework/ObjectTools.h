#pragma once
// Null-safe operations on components and scene objects. "Live" means present and not destroyed.
#include <functional>
#include <stdexcept>

#include "game/framework/GameTypes.h"

namespace game {

// The failure GetNearby raises when nothing of the kind is near.
struct NullReferenceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class ObjectTools {
public:
    template <class T, class F>
    static void IfNotNull(T* component, F&& action) {
        if (IsLive(component)) action(component);
    }
    template <class T, class F>
    static void IfNull(T* component, F&& action) {
        if (!IsLive(component)) action(component);
    }
    template <class T>
    static bool IsLive(T* component) {
        return component && Ref<T>(component).IsLive();
    }

    static void Enable(Component* c) { if (c) c->object().SetActive(true); }
    static void Enable(SceneObject* o) { if (o) o->SetActive(true); }
    static void Disable(Component* c) { if (c) c->object().SetActive(false); }
    static void Disable(SceneObject* o) { if (o) o->SetActive(false); }
    static void EnableParent(Component* c) { if (c) TryGetParent(c)->SetActive(true); }
    static void DisableParent(Component* c) { if (c) TryGetParent(c)->SetActive(false); }
    static SceneObject* TryGetParent(Component* c) {
        SceneObject* p = c->object().parent();
        return p ? p : &c->object();
    }
    static SceneObject* TryGetChild(Component* c) {
        auto& kids = c->transform().children();
        return kids.empty() ? &c->object() : &kids.front()->object();
    }
    // The first T among the component's parents (when it has one), else among its children.
    template <class T>
    static T* GetNearby(Component* c) {
        T* found = nullptr;
        if (c->object().parent()) found = c->object().parent()->template GetComponentInParent<T>();
        if (!found) found = c->object().template GetComponentInChildren<T>();
        if (!found) throw NullReferenceError(T::StaticClass().name);
        return found;
    }
};

}  // namespace game

namespace game {

// Shows or hides an object that may be unset or already destroyed.
inline void SetShown(const Ref<SceneObject>& o, bool shown) {
    if (SceneObject* p = o.Get()) p->SetActive(shown);
}

}  // namespace game
