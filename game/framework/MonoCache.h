#pragma once
// The base of nearly every script of the game. Instead of one engine callback per object and phase,
// each enabled MonoCache subscribes to the scene's GlobalUpdate, which calls Run, FixedRun and
// LateRun in the order the objects were enabled.
#include <vector>

#include "game/framework/GameTypes.h"

namespace game {

class GlobalUpdate;

class MonoAllocation : public Component {
public:
    bool allocationEnabled = true;

    void EnableAllocation() { allocationEnabled = true; }
    void DisableAllocation() { allocationEnabled = false; }

    // The component of kind T on the same object, or none.
    template <class T>
    T* Get() const { return GetComponent<T>(); }
    template <class T>
    std::vector<T*> Gets() const { return object().GetComponents<T>(); }
    template <class T>
    T* ChildrenGet() const { return object().GetComponentInChildren<T>(); }
    template <class T>
    std::vector<T*> ChildrenGets() const { return object().GetComponentsInChildren<T>(); }
    template <class T>
    T* ParentGet() const { return object().GetComponentInParent<T>(); }
    template <class T>
    T* Find() const { return engine().FindObjectOfType<T>(); }
    template <class T>
    std::vector<T*> Finds() const { return engine().FindObjectsOfType<T>(); }

    LB_COMPONENT(MonoAllocation, lb::Component, (allocationEnabled), ())
};

class MonoCache : public MonoAllocation {
protected:
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}
    virtual void Run() {}
    virtual void FixedRun() {}
    virtual void LateRun() {}

    // The engine's own enable and disable notifications; subclasses use OnEnabled and OnDisabled.
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class GlobalUpdate;

public:
    LB_COMPONENT(MonoCache, MonoAllocation, (), ())
};

}  // namespace game
