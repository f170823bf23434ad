#pragma once
// Every engine object (scene object or component) lives in a generation-checked slot table.
// References between objects are Ref<T> handles: once the target is destroyed the handle reads
// as none, so "if it still exists" is a plain test and nothing dangles.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace lb {

// Using a handle that reads as none.
struct MissingReferenceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Object;

// Process-wide table of live objects. Slot 0 is never used, so a zero handle is none.
class ObjectTable {
public:
    struct Id {
        uint32_t index = 0;
        uint32_t generation = 0;
        bool operator==(const Id&) const = default;
    };
    static Id Register(Object* obj);
    static void Unregister(Id id);
    static Object* Lookup(Id id) {
        auto& s = Slots();
        if (id.index == 0 || id.index >= s.size()) return nullptr;
        const Slot& slot = s[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
    static size_t LiveCount();

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    static std::vector<Slot>& Slots();
    static std::vector<uint32_t>& FreeList();
};

class Object {
public:
    Object();
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectTable::Id objectId() const { return id_; }
    // Unique, positive, increasing per created object; the "identity number" of an object.
    int InstanceId() const { return instanceId_; }
    virtual std::string DebugName() const = 0;

private:
    ObjectTable::Id id_;
    int instanceId_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) {
        if (p) id_ = static_cast<const Object*>(p)->objectId();
    }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    // The target, or nullptr once it is destroyed (or when the handle was never set).
    T* Get() const { return static_cast<T*>(ObjectTable::Lookup(id_)); }
    bool IsLive() const { return Get() != nullptr; }
    explicit operator bool() const { return IsLive(); }

    // Dereferencing a dead handle raises MissingReferenceError, which aborts the current callback.
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    T* Checked() const {
        T* p = Get();
        if (!p) throw MissingReferenceError(std::string("The object of type '") + TypeLabel() +
                                            "' has been destroyed or was never assigned, but you are still trying to access it.");
        return p;
    }

    // A destroyed target compares equal to none, as in the engine.
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() { id_ = {}; }
    ObjectTable::Id id() const { return id_; }

    static const char* TypeLabel();

private:
    ObjectTable::Id id_;
};

template <class T>
const char* Ref<T>::TypeLabel() {
    if constexpr (requires { T::StaticClass(); }) return T::StaticClass().name.c_str();
    else return "Object";
}

}  // namespace lb
