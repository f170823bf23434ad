#pragma once
// One component of a kind per scene, found among the scene's active objects or created on demand
// as "[Singleton] <class name>".
#include <mutex>

#include "game/framework/GameTypes.h"

namespace game {

template <class TSingleton>
class Singleton : public Component {
public:
    static inline Ref<TSingleton> cachedInstance;
    static std::mutex& SecurityLock() {
        static std::mutex lock;  // created when the type is first used
        return lock;
    }

    static TSingleton* Instance() {
        std::lock_guard guard(SecurityLock());
        return GetInstance(false);
    }
    static TSingleton* InstanceNonLock() { return GetInstance(false); }
    static TSingleton* GetNotNull() { return GetInstance(false); }
    static TSingleton* GetCanBeNull() { return GetInstance(true); }

private:
    static TSingleton* GetInstance(bool canBeNull) {
        if (TSingleton* live = cachedInstance.Get()) return live;
        Engine* engine = Engine::Current();
        if (!engine) return nullptr;
        std::vector<TSingleton*> found = engine->FindObjectsOfType<TSingleton>();
        TSingleton* result = found.empty() ? GetInstanceIfNotFound(canBeNull) : found.front();
        for (size_t i = 1; i < found.size(); ++i) engine->Destroy(found[i]);
        cachedInstance = result;
        return result;
    }

    static TSingleton* GetInstanceIfNotFound(bool canBeNull) {
        if (canBeNull) return nullptr;
        SceneObject* obj = Engine::Get().CreateObject("[Singleton] " + TSingleton::StaticClass().name);
        return obj->AddComponent<TSingleton>();
    }
};

}  // namespace game
