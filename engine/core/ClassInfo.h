#pragma once
// Run-time description of component classes: name, base, described fields (read and written by
// name as JSON, for layout data, scenarios and logs), operations callable by name (timed calls,
// animation events, UI bindings) and which engine callbacks a class declares or overrides.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace lb {

class Component;
class Object;
class SceneObject;
// Declared only: sources that read or write JSON include the library themselves.
using Json = nlohmann::json;

// Finds objects by path while layout data is applied (paths are relative to the scene).
class ObjectResolver {
public:
    virtual ~ObjectResolver() = default;
    virtual SceneObject* ResolveObject(const std::string& path) const = 0;
};

// Raised when a field cannot be written from the given value.
struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct FieldInfo {
    std::string name;
    std::string typeName;
    std::function<Json(const Component&)> read;
    // Throws FieldError with a reason when the value does not fit the field.
    std::function<void(Component&, const Json&, const ObjectResolver*)> write;
    // Points references at copies after a template copy (none for fields without references).
    std::function<void(Component&, const std::function<Object*(Object*)>&)> remap;
};

struct OperationInfo {
    std::string name;
    std::function<void(Component&)> call;
};

// The engine callbacks a class can hook, as bits.
enum EngineCallback : uint8_t {
    kCbOnEnable = 1 << 0,
    kCbOnDisable = 1 << 1,
    kCbUpdate = 1 << 2,
    kCbFixedUpdate = 1 << 3,
    kCbLateUpdate = 1 << 4,
};

struct ClassInfo {
    std::string name;
    const ClassInfo* base = nullptr;
    std::vector<FieldInfo> fields;          // own and inherited, base first
    std::vector<OperationInfo> operations;  // own and inherited
    uint8_t declaredCallbacks = 0;          // declared by this class itself
    uint8_t overriddenCallbacks = 0;        // overridden by this class or a base below Component
    int executionOrder = 0;                 // negative: runs before ordinary components in a phase
    std::function<Component*(SceneObject&)> addTo;  // none for abstract classes

    bool IsA(const ClassInfo& other) const {
        for (const ClassInfo* c = this; c; c = c->base)
            if (c == &other) return true;
        return false;
    }
    const FieldInfo* FindField(const std::string& field) const {
        for (const auto& f : fields)
            if (f.name == field) return &f;
        return nullptr;
    }
    const OperationInfo* FindOperation(const std::string& op) const {
        for (const auto& o : operations)
            if (o.name == op) return &o;
        return nullptr;
    }
};

// Every described class adds itself here the first time its description is built.
class ClassRegistry {
public:
    static void Add(const ClassInfo* info);
    static const ClassInfo* Find(const std::string& name);
    static const std::vector<const ClassInfo*>& All();
};

}  // namespace lb
