#pragma once
// Describing a component class once. Put LB_COMPONENT at the end of the class body:
//
//   class TimeDestroy : public MonoCache {
//   public:
//       float timer = 0;
//   protected:
//       void Run() override;
//       LB_COMPONENT(TimeDestroy, MonoCache, (timer), ())
//   };
//
// The first list holds the fields that layout data, scenarios and logs read and write by name; the
// second the operations (void, no arguments) that timed calls, animation events and UI bindings
// call by name. LB_REGISTER(TimeDestroy) in the class's source file defines the description and
// makes the class known at program start. The macro leaves the access at public.
//
// Fields are read and written as JSON through one codec object per field type. The codecs are
// implemented in source files, so this header (which every component includes) sees the JSON
// library only as a forward declaration; code that reads or writes data includes
// "engine/core/FieldJson.h" (Core.h does).
#include <boost/describe.hpp>
#include <boost/mp11.hpp>
#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"

namespace lb {

namespace detail {

using Remapper = std::function<Object*(Object*)>;

inline void Expect(bool ok, const char* what) {
    if (!ok) throw FieldError(std::string("expected ") + what);
}

// Reads and writes values of one type as JSON, given the value's address.
class FieldCodec {
public:
    virtual ~FieldCodec() = default;
    virtual Json Read(const void* value) const = 0;
    // Throws FieldError with a reason when the JSON does not fit the type.
    virtual void Write(void* value, const Json& j, const ObjectResolver* resolver) const = 0;
    // Values that hold references are pointed at the copies after a template copy.
    virtual bool HasReferences() const { return false; }
    virtual void Remap(void* /*value*/, const Remapper& /*map*/) const {}
};

// A codec written the older way, as a specialization of detail::Codec<T> with `supported`, Read,
// Write and (for references) Remap, all inline; it needs the whole JSON library where it is used.
template <class T>
struct Codec;
template <class T>
struct JsonFor {
    using type = Json;  // dependent, so that nothing here needs the library before it is used
};
template <class T>
class InlineCodec final : public FieldCodec {
public:
    typename JsonFor<T>::type Read(const void* value) const override {
        return Codec<T>::Read(*static_cast<const T*>(value));
    }
    void Write(void* value, const typename JsonFor<T>::type& j, const ObjectResolver* resolver) const override {
        Codec<T>::Write(*static_cast<T*>(value), j, resolver);
    }
    bool HasReferences() const override { return requires(T& v, const Remapper& m) { Codec<T>::Remap(v, m); }; }
    void Remap(void* value, const Remapper& map) const override {
        if constexpr (requires(T& v, const Remapper& m) { Codec<T>::Remap(v, m); })
            Codec<T>::Remap(*static_cast<T*>(value), map);
    }
};

// CodecOf<T>::Get() is the codec of T, or none for a type that data cannot set. A module with a
// type of its own declares a specialization here and defines Get() in its source file.
template <class T>
struct CodecOf {
    static const FieldCodec* Get() {
        if constexpr (requires { Codec<T>::supported; }) {
            static const InlineCodec<T> codec;
            if (Codec<T>::supported) return &codec;
        }
        return nullptr;
    }
};

#define LB_DETAIL_PLAIN_CODEC(T)               \
    template <>                                \
    struct CodecOf<T> {                        \
        static const FieldCodec* Get();        \
    };
LB_DETAIL_PLAIN_CODEC(bool)
LB_DETAIL_PLAIN_CODEC(int)
LB_DETAIL_PLAIN_CODEC(uint32_t)  // layer masks and other bit sets
LB_DETAIL_PLAIN_CODEC(float)
LB_DETAIL_PLAIN_CODEC(double)
LB_DETAIL_PLAIN_CODEC(std::string)
LB_DETAIL_PLAIN_CODEC(Vector2)
LB_DETAIL_PLAIN_CODEC(Vector3)
LB_DETAIL_PLAIN_CODEC(Quaternion)  // Euler angles [x, y, z] in degrees or {"q": [x, y, z, w]}
LB_DETAIL_PLAIN_CODEC(Color)       // [r, g, b, a] or "#RRGGBB(AA)"
#undef LB_DETAIL_PLAIN_CODEC

// References are written as object paths within the scene; a component reference names the object
// that carries the component. null clears the reference.
struct RefAccess {
    Object* (*get)(const void* ref);
    void (*set)(void* ref, Object* target);  // a target of the reference's type, or none
    Object* (*pick)(SceneObject& o);         // what the reference holds on a found object, or none
    const char* (*label)();
    bool toSceneObject;
};

class RefCodec final : public FieldCodec {
public:
    explicit RefCodec(RefAccess access) : access_(access) {}
    Json Read(const void* value) const override;
    void Write(void* value, const Json& j, const ObjectResolver* resolver) const override;
    bool HasReferences() const override { return true; }
    void Remap(void* value, const Remapper& map) const override;

private:
    RefAccess access_;
};

template <class T>
struct CodecOf<Ref<T>> {
    static const FieldCodec* Get() {
        static const RefCodec codec(RefAccess{
            [](const void* r) -> Object* { return static_cast<const Ref<T>*>(r)->Get(); },
            [](void* r, Object* target) {
                Ref<T>& ref = *static_cast<Ref<T>*>(r);
                if (target) ref = static_cast<T*>(target);
                else ref.Reset();
            },
            [](SceneObject& o) -> Object* {
                if constexpr (std::is_base_of_v<SceneObject, T>) return &o;
                else return o.GetComponent<T>();
            },
            &Ref<T>::TypeLabel, std::is_base_of_v<SceneObject, T>});
        return &codec;
    }
};

// Enumerations are written by name when described with BOOST_DESCRIBE_ENUM, and read from a name
// or a number.
struct EnumAccess {
    std::vector<std::pair<std::string, int64_t>> names;  // empty for an undescribed enumeration
    int64_t (*get)(const void* value);
    void (*set)(void* value, int64_t v);
};

class EnumCodec final : public FieldCodec {
public:
    explicit EnumCodec(EnumAccess access) : access_(std::move(access)) {}
    Json Read(const void* value) const override;
    void Write(void* value, const Json& j, const ObjectResolver* resolver) const override;

private:
    EnumAccess access_;
};

template <class E>
    requires std::is_enum_v<E>
struct CodecOf<E> {
    static const FieldCodec* Get() {
        static const EnumCodec codec([] {
            EnumAccess a{{},
                         [](const void* v) { return static_cast<int64_t>(*static_cast<const E*>(v)); },
                         [](void* v, int64_t x) { *static_cast<E*>(v) = static_cast<E>(x); }};
            if constexpr (boost::describe::has_describe_enumerators<E>::value)
                boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>(
                    [&](auto D) { a.names.emplace_back(D.name, static_cast<int64_t>(D.value)); });
            return a;
        }());
        return &codec;
    }
};

// Lists are written as JSON arrays; a list is only replaced once every item fits.
struct ListAccess {
    size_t (*size)(const void* list);
    const void* (*item)(const void* list, size_t i);
    void* (*itemToSet)(void* list, size_t i);
    void* (*make)(size_t n);  // a new list of n default items
    void (*assign)(void* list, void* made);
    void (*discard)(void* made);
};

class ListCodec final : public FieldCodec {
public:
    ListCodec(const FieldCodec& item, ListAccess access) : item_(item), access_(access) {}
    Json Read(const void* value) const override;
    void Write(void* value, const Json& j, const ObjectResolver* resolver) const override;
    bool HasReferences() const override { return item_.HasReferences(); }
    void Remap(void* value, const Remapper& map) const override;

private:
    const FieldCodec& item_;
    ListAccess access_;
};

template <class T>
struct CodecOf<std::vector<T>> {
    static const FieldCodec* Get() {
        using L = std::vector<T>;
        static const FieldCodec* codec = [] () -> const FieldCodec* {
            const FieldCodec* item = CodecOf<T>::Get();
            if (!item) return nullptr;
            return new ListCodec(*item, ListAccess{
                [](const void* l) { return static_cast<const L*>(l)->size(); },
                [](const void* l, size_t i) -> const void* { return &(*static_cast<const L*>(l))[i]; },
                [](void* l, size_t i) -> void* { return &(*static_cast<L*>(l))[i]; },
                [](size_t n) -> void* { return new L(n); },
                [](void* l, void* made) { *static_cast<L*>(l) = std::move(*static_cast<L*>(made)); },
                [](void* made) { delete static_cast<L*>(made); }});
        }();
        return codec;
    }
};

// Tables keyed by text, written as JSON objects; replaced only once every entry fits.
struct TableAccess {
    void (*each)(const void* table, const std::function<void(const std::string&, const void*)>& fn);
    void (*eachToSet)(void* table, const std::function<void(void*)>& fn);
    void* (*make)();
    void* (*entry)(void* made, const std::string& key);
    void (*assign)(void* table, void* made);
    void (*discard)(void* made);
};

class TableCodec final : public FieldCodec {
public:
    TableCodec(const FieldCodec& entry, TableAccess access) : entry_(entry), access_(access) {}
    Json Read(const void* value) const override;
    void Write(void* value, const Json& j, const ObjectResolver* resolver) const override;
    bool HasReferences() const override { return entry_.HasReferences(); }
    void Remap(void* value, const Remapper& map) const override;

private:
    const FieldCodec& entry_;
    TableAccess access_;
};

template <class T>
struct CodecOf<std::map<std::string, T>> {
    static const FieldCodec* Get() {
        using M = std::map<std::string, T>;
        static const FieldCodec* codec = [] () -> const FieldCodec* {
            const FieldCodec* entry = CodecOf<T>::Get();
            if (!entry) return nullptr;
            return new TableCodec(*entry, TableAccess{
                [](const void* m, const std::function<void(const std::string&, const void*)>& fn) {
                    for (const auto& [k, v] : *static_cast<const M*>(m)) fn(k, &v);
                },
                [](void* m, const std::function<void(void*)>& fn) {
                    for (auto& [k, v] : *static_cast<M*>(m)) fn(&v);
                },
                []() -> void* { return new M; },
                [](void* made, const std::string& key) -> void* { return &(*static_cast<M*>(made))[key]; },
                [](void* m, void* made) { *static_cast<M*>(m) = std::move(*static_cast<M*>(made)); },
                [](void* made) { delete static_cast<M*>(made); }});
        }();
        return codec;
    }
};

// Plain records described with BOOST_DESCRIBE_STRUCT are written as objects of their fields.
struct RecordMember {
    std::string name;
    const FieldCodec* codec;
    const void* (*get)(const void* record);
    void* (*toSet)(void* record);
};

class RecordCodec final : public FieldCodec {
public:
    explicit RecordCodec(std::vector<RecordMember> members) : members_(std::move(members)) {}
    Json Read(const void* value) const override;
    void Write(void* value, const Json& j, const ObjectResolver* resolver) const override;

private:
    std::vector<RecordMember> members_;
};

template <class T>
    requires(std::is_class_v<T> && boost::describe::has_describe_members<T>::value &&
             !std::is_base_of_v<Component, T>)
struct CodecOf<T> {
    static const FieldCodec* Get() {
        static const RecordCodec codec([] {
            std::vector<RecordMember> members;
            boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>([&](auto D) {
                using Desc = decltype(D);
                using F = std::remove_cvref_t<decltype(std::declval<T&>().*Desc::pointer)>;
                const FieldCodec* c = CodecOf<F>::Get();
                if (!c) return;  // a member data cannot set is neither read nor written
                members.push_back({D.name, c,
                                   [](const void* r) -> const void* { return &(static_cast<const T*>(r)->*Desc::pointer); },
                                   [](void* r) -> void* { return &(static_cast<T*>(r)->*Desc::pointer); }});
            });
            return members;
        }());
        return &codec;
    }
};

// Shared assets (clips, controllers) are written in data by name; null empties the field.
struct AssetAccess {
    const char* expected;  // what the data should hold, e.g. "a clip name or null"
    const char* kind;      // named in the message for an unknown name, e.g. "audio clip"
    const std::string* (*name)(const void* value);  // none for an empty field
    void (*clear)(void* value);
    bool (*find)(void* value, const std::string& name);  // false: no asset of that name
};

class AssetCodec final : public FieldCodec {
public:
    explicit AssetCodec(AssetAccess access) : access_(access) {}
    Json Read(const void* value) const override;
    void Write(void* value, const Json& j, const ObjectResolver* resolver) const override;

private:
    AssetAccess access_;
};

// A described field of a component, from its codec (none: the type cannot be set from data).
FieldInfo MakeField(const char* name, const FieldCodec* codec, const void* (*get)(const Component&),
                    void* (*toSet)(Component&));

template <class C>
std::unique_ptr<Component> Clone(const C& self) {
    if constexpr (!std::is_abstract_v<C> && std::is_copy_constructible_v<C>) return std::make_unique<C>(self);
    else return nullptr;
}

template <class C>
ClassInfo& BuildClassInfo(const char* name, const ClassInfo* base, uint8_t declared, uint8_t overridden) {
    auto* info = new ClassInfo;  // lives for the whole program, like the class itself
    info->name = name;
    info->base = base;
    info->declaredCallbacks = declared;
    info->overriddenCallbacks = overridden;
    if (base) {
        info->fields = base->fields;
        info->operations = base->operations;
        info->executionOrder = base->executionOrder;
    }
    if constexpr (requires { C::kExecutionOrder; }) info->executionOrder = C::kExecutionOrder;

    namespace bd = boost::describe;
    boost::mp11::mp_for_each<bd::describe_members<C, bd::mod_public>>([&](auto D) {
        using Desc = decltype(D);
        using F = std::remove_cvref_t<decltype(std::declval<C&>().*Desc::pointer)>;
        FieldInfo f = MakeField(
            D.name, CodecOf<F>::Get(),
            [](const Component& c) -> const void* { return &(static_cast<const C&>(c).*Desc::pointer); },
            [](Component& c) -> void* { return &(static_cast<C&>(c).*Desc::pointer); });
        std::erase_if(info->fields, [&](const FieldInfo& e) { return e.name == f.name; });
        info->fields.push_back(std::move(f));
    });
    boost::mp11::mp_for_each<bd::describe_members<C, bd::mod_protected | bd::mod_function>>([&](auto D) {
        using Desc = decltype(D);
        static_assert(std::is_same_v<std::remove_cv_t<decltype(Desc::pointer)>, void (C::*)()>,
                      "operations callable by name take no arguments and return nothing");
        OperationInfo op;
        op.name = D.name;
        op.call = [](Component& c) { (static_cast<C&>(c).*Desc::pointer)(); };
        std::erase_if(info->operations, [&](const OperationInfo& e) { return e.name == op.name; });
        info->operations.push_back(std::move(op));
    });
    if constexpr (!std::is_abstract_v<C> && std::is_default_constructible_v<C>)
        info->addTo = [](SceneObject& o) -> Component* { return o.AddComponent<C>(); };
    ClassRegistry::Add(info);
    return *info;
}

}  // namespace detail

// Reads a described field of a component as JSON; throws FieldError for an unknown field.
Json ReadField(const Component& c, const std::string& field);
// Writes a described field from JSON; throws FieldError naming the reason.
void WriteField(Component& c, const std::string& field, const Json& value, const ObjectResolver* resolver = nullptr);
// Every described field of a component.
Json DescribeFields(const Component& c);

}  // namespace lb

#define LB_DETAIL_DECLARES(C, fn, bit) (std::is_same_v<decltype(&C::fn), void (C::*)()> ? (bit) : 0)
#define LB_DETAIL_OVERRIDES(C, fn, bit) (std::is_same_v<decltype(&C::fn), void (::lb::Component::*)()> ? 0 : (bit))
#define LB_DETAIL_CALLBACKS(C, M)                                                                     \
    static_cast<uint8_t>(M(C, OnEnable, ::lb::kCbOnEnable) | M(C, OnDisable, ::lb::kCbOnDisable) |    \
                         M(C, Update, ::lb::kCbUpdate) | M(C, FixedUpdate, ::lb::kCbFixedUpdate) |    \
                         M(C, LateUpdate, ::lb::kCbLateUpdate))

#define LB_COMPONENT(C, B, FIELDS, OPS)                                                           \
    BOOST_DESCRIBE_CLASS(C, (B), FIELDS, OPS, ())                                               \
public:                                                                                         \
    using LbDescribedBase = B;                                                                  \
    static const ::lb::ClassInfo& StaticClass();                                                \
    const ::lb::ClassInfo& GetClass() const override { return StaticClass(); }                 \
    std::unique_ptr<::lb::Component> CloneComponent() const override { return ::lb::detail::Clone<C>(*this); }

#define LB_DETAIL_CAT2(a, b) a##b
#define LB_DETAIL_CAT(a, b) LB_DETAIL_CAT2(a, b)
// Defines the class's description and makes the class known to the registry at program start.
// Exactly one source file per class says LB_REGISTER(Class); it must see the complete types of the
// class's references.
#define LB_REGISTER(C)                                                                                     \
    const ::lb::ClassInfo& C::StaticClass() {                                                              \
        static const ::lb::ClassInfo& info = ::lb::detail::BuildClassInfo<C>(                              \
            #C, &C::LbDescribedBase::StaticClass(), LB_DETAIL_CALLBACKS(C, LB_DETAIL_DECLARES),              \
            LB_DETAIL_CALLBACKS(C, LB_DETAIL_OVERRIDES));                                                  \
        return info;                                                                                       \
    }                                                                                                      \
    [[maybe_unused]] static const bool LB_DETAIL_CAT(lbRegistered_, __LINE__) = (C::StaticClass(), true);
