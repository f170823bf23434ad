#pragma once
// The scene's dispatcher: receives the engine's per-frame, fixed-step and late-frame callbacks and
// forwards them to every subscribed MonoCache. Each subscriber list is an immutable value replaced
// by compare-and-swap; a pass reads its list once and allocates nothing.
#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

#include "game/framework/MonoCache.h"
#include "game/framework/MonoCacheExceptionsChecker.h"
#include "game/framework/Singleton.h"

namespace game {

// An ordered multicast list of one operation (Run, FixedRun or LateRun) bound to objects. The list
// is an immutable value: adding or removing builds a new one and swaps it in by compare-and-swap,
// so a pass that is calling a list never sees it change. The operation is fixed per list, so a
// pass is one virtual call per entry.
template <void (MonoCache::*Operation)()>
class Subscribers {
public:
    using List = std::vector<MonoCache*>;

    Subscribers() : list_(std::make_shared<const List>()) {}
    void Add(MonoCache* target) {
        std::shared_ptr<const List> current = list_.load(std::memory_order_acquire);
        std::shared_ptr<const List> next;
        do {
            auto combined = std::make_shared<List>(*current);
            combined->push_back(target);
            next = std::move(combined);
        } while (!list_.compare_exchange_weak(current, next, std::memory_order_acq_rel));
    }
    // Removes the last entry bound to the target; an absent entry changes nothing.
    void Remove(MonoCache* target) {
        std::shared_ptr<const List> current = list_.load(std::memory_order_acquire);
        std::shared_ptr<const List> next;
        do {
            auto it = std::find(current->rbegin(), current->rend(), target);
            if (it == current->rend()) return;
            auto reduced = std::make_shared<List>(*current);
            reduced->erase(reduced->begin() + (std::distance(it, current->rend()) - 1));
            next = std::move(reduced);
        } while (!list_.compare_exchange_weak(current, next, std::memory_order_acq_rel));
    }
    std::shared_ptr<const List> Read() const { return list_.load(std::memory_order_acquire); }
    size_t Count() const { return Read()->size(); }
    // Calls every entry of the list as it was when the pass began.
    void Invoke() const {
        std::shared_ptr<const List> snapshot = Read();
        for (MonoCache* target : *snapshot) (target->*Operation)();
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

    Subscribers<&MonoCache::Run> OnUpdate;
    Subscribers<&MonoCache::FixedRun> OnFixedUpdate;
    Subscribers<&MonoCache::LateRun> OnLateUpdate;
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
