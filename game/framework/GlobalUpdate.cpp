#include "game/framework/GlobalUpdate.h"

namespace game {

LB_REGISTER(GlobalUpdate)
LB_APP_STATE_RESET([] { Singleton<GlobalUpdate>::cachedInstance.Reset(); })

void GlobalUpdate::Subscribe(MonoCache& m) {
    OnUpdate.Add(&m);
    OnFixedUpdate.Add(&m);
    OnLateUpdate.Add(&m);
}

void GlobalUpdate::Unsubscribe(MonoCache& m) {
    OnUpdate.Remove(&m);
    OnFixedUpdate.Remove(&m);
    OnLateUpdate.Remove(&m);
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
