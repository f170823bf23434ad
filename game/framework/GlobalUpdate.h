#pragma once
// The scene's dispatcher: receives the engine's per-frame, fixed-step and late-frame callbacks and
// forwards them to every subscribed MonoCache. Each subscriber list is an immutable value replaced
// by compare-and-swap; a pass reads its list once and allocates nothing.
#include <atomic>
#include <memory>
#include <vector>

#include "game/framework/MonoCache.h"
#include "game/framework/MonoCacheExceptionsChecker.h"
#include "game/framework/Singleton.h"

namespace game {

// A parameterless operation bound to an object: one of MonoCache's Run, FixedRun or LateRun.
struct BoundOperation {
    MonoCache* target = nullptr;
    void (MonoCache::*operation)() = nullptr;
    bool operator==(const BoundOperation&) const = default;
    void operator()() const { (target->*operation)(); }
};

// An ordered multicast list of bound operations; never modified once built.
class Subscribers {
public:
    using List = std::vector<BoundOperation>;

    Subscribers() : list_(std::make_shared<const List>()) {}
    void Add(BoundOperation op);
    // Removes the last entry matching (object, operation); an absent entry changes nothing.
    void Remove(BoundOperation op);
    std::shared_ptr<const List> Read() const { return list_.load(std::memory_order_acquire); }
    size_t Count() const { return Read()->size(); }
    // Calls every entry of the list as it was when the pass began.
    void Invoke() const {
        std::shared_ptr<const List> snapshot = Read();
        for (const BoundOperation& op : *snapshot) op();
    }

private:
    std::atomic<std::shared_ptr<const List>> list_;
};

class GlobalUpdate : public Singleton<GlobalUpdate> {
public:
    // The engine's names of its enable, disable, per-frame, fixed-step and late-frame callbacks.
    static constexpr const char* OnEnableMethodName = "OnEnable";
    static constexpr const char* OnDisableMethodName = "OnDisable";
    static constexpr const char* UpdateMethodName = "Update";
    static constexpr const char* FixedUpdateMethodName = "FixedUpdate";
    static constexpr const char* LateUpdateMethodName = "LateUpdate";
    // Dispatchers run before the ordinary components of each phase.
    static constexpr int kExecutionOrder = -100;

    Subscribers OnUpdate;
    Subscribers OnFixedUpdate;
    Subscribers OnLateUpdate;
    MonoCacheExceptionsChecker monoCacheExceptionsChecker;

    GlobalUpdate() = default;
    // A copied dispatcher starts with empty lists: subscriptions belong to the live one.
    GlobalUpdate(const GlobalUpdate& other) : Singleton<GlobalUpdate>(other) {}

    void Subscribe(MonoCache& m);
    void Unsubscribe(MonoCache& m);

protected:
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

public:
    LB_COMPONENT(GlobalUpdate, Singleton<GlobalUpdate>, (), ())
};

}  // namespace game
