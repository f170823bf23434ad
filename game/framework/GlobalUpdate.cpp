#include "game/framework/GlobalUpdate.h"

#include <algorithm>

namespace game {

LB_REGISTER(GlobalUpdate)
LB_APP_STATE_RESET([] { Singleton<GlobalUpdate>::cachedInstance.Reset(); })

void Subscribers::Add(BoundOperation op) {
    std::shared_ptr<const List> current = list_.load(std::memory_order_acquire);
    std::shared_ptr<const List> next;
    do {
        auto combined = std::make_shared<List>(*current);
        combined->push_back(op);
        next = std::move(combined);
    } while (!list_.compare_exchange_weak(current, next, std::memory_order_acq_rel));
}

void Subscribers::Remove(BoundOperation op) {
    std::shared_ptr<const List> current = list_.load(std::memory_order_acquire);
    std::shared_ptr<const List> next;
    do {
        auto it = std::find(current->rbegin(), current->rend(), op);
        if (it == current->rend()) return;
        auto reduced = std::make_shared<List>(*current);
        reduced->erase(reduced->begin() + (std::distance(it, current->rend()) - 1));
        next = std::move(reduced);
    } while (!list_.compare_exchange_weak(current, next, std::memory_order_acq_rel));
}

void GlobalUpdate::Subscribe(MonoCache& m) {
    OnUpdate.Add({&m, &MonoCache::Run});
    OnFixedUpdate.Add({&m, &MonoCache::FixedRun});
    OnLateUpdate.Add({&m, &MonoCache::LateRun});
}

void GlobalUpdate::Unsubscribe(MonoCache& m) {
    OnUpdate.Remove({&m, &MonoCache::Run});
    OnFixedUpdate.Remove({&m, &MonoCache::FixedRun});
    OnLateUpdate.Remove({&m, &MonoCache::LateRun});
}

void GlobalUpdate::Awake() { monoCacheExceptionsChecker.CheckForExceptions(); }

// A failure inside a subscriber leaves the pass here; the engine logs it and the next pass starts over.
void GlobalUpdate::Update() {
    if (OnUpdate.Count() > 0) OnUpdate.Invoke();
}
void GlobalUpdate::FixedUpdate() {
    if (OnFixedUpdate.Count() > 0) OnFixedUpdate.Invoke();
}
void GlobalUpdate::LateUpdate() {
    if (OnLateUpdate.Count() > 0) OnLateUpdate.Invoke();
}

}  // namespace game
