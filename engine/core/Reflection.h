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
#include <boost/describe.hpp>
#include <boost/mp11.hpp>
#include <map>
#include <type_traits>

#include "engine/core/SceneObject.h"

namespace lb {

namespace detail {

template <class T>
struct Codec {
    static constexpr bool supported = false;
};

inline void Expect(bool ok, const char* what) {
    if (!ok) throw FieldError(std::string("expected ") + what);
}

template <>
struct Codec<bool> {
    static constexpr bool supported = true;
    static Json Read(const bool& v) { return v; }
    static void Write(bool& v, const Json& j, const ObjectResolver*) {
        Expect(j.is_boolean(), "true or false");
        v = j.get<bool>();
    }
};

template <>
struct Codec<int> {
    static constexpr bool supported = true;
    static Json Read(const int& v) { return v; }
    static void Write(int& v, const Json& j, const ObjectResolver*) {
        Expect(j.is_number(), "a whole number");
        double d = j.get<double>();
        Expect(d == static_cast<double>(static_cast<int64_t>(d)) && d >= INT32_MIN && d <= INT32_MAX, "a whole number");
        v = static_cast<int>(d);
    }
};

// Layer masks and other bit sets.
template <>
struct Codec<uint32_t> {
    static constexpr bool supported = true;
    static Json Read(const uint32_t& v) { return v; }
    static void Write(uint32_t& v, const Json& j, const ObjectResolver*) {
        Expect(j.is_number_unsigned() && j.get<uint64_t>() <= UINT32_MAX, "a whole number from 0 to 4294967295");
        v = j.get<uint32_t>();
    }
};

template <>
struct Codec<float> {
    static constexpr bool supported = true;
    static Json Read(const float& v) { return v; }
    static void Write(float& v, const Json& j, const ObjectResolver*) {
        Expect(j.is_number(), "a number");
        v = j.get<float>();
    }
};

template <>
struct Codec<double> {
    static constexpr bool supported = true;
    static Json Read(const double& v) { return v; }
    static void Write(double& v, const Json& j, const ObjectResolver*) {
        Expect(j.is_number(), "a number");
        v = j.get<double>();
    }
};

template <>
struct Codec<std::string> {
    static constexpr bool supported = true;
    static Json Read(const std::string& v) { return v; }
    static void Write(std::string& v, const Json& j, const ObjectResolver*) {
        Expect(j.is_string(), "a text");
        v = j.get<std::string>();
    }
};

inline float Number(const Json& j) {
    Expect(j.is_number(), "numbers");
    return j.get<float>();
}

template <>
struct Codec<Vector2> {
    static constexpr bool supported = true;
    static Json Read(const Vector2& v) { return Json::array({v.x, v.y}); }
    static void Write(Vector2& v, const Json& j, const ObjectResolver*) {
        Expect(j.is_array() && j.size() == 2, "[x, y]");
        v = {Number(j[0]), Number(j[1])};
    }
};

template <>
struct Codec<Vector3> {
    static constexpr bool supported = true;
    static Json Read(const Vector3& v) { return Json::array({v.x, v.y, v.z}); }
    static void Write(Vector3& v, const Json& j, const ObjectResolver*) {
        Expect(j.is_array() && j.size() == 3, "[x, y, z]");
        v = {Number(j[0]), Number(j[1]), Number(j[2])};
    }
};

// Written as Euler angles [x, y, z] in degrees or as a quaternion {"q": [x, y, z, w]}.
template <>
struct Codec<Quaternion> {
    static constexpr bool supported = true;
    static Json Read(const Quaternion& q) { return Json{{"q", Json::array({q.x, q.y, q.z, q.w})}}; }
    static void Write(Quaternion& q, const Json& j, const ObjectResolver*) {
        if (j.is_array() && j.size() == 3) {
            q = Quaternion::Euler(Number(j[0]), Number(j[1]), Number(j[2]));
            return;
        }
        Expect(j.is_object() && j.contains("q") && j["q"].is_array() && j["q"].size() == 4, "[x, y, z] angles or {\"q\": [x, y, z, w]}");
        const Json& a = j["q"];
        q = Quaternion{Number(a[0]), Number(a[1]), Number(a[2]), Number(a[3])}.Normalized();
    }
};

template <>
struct Codec<Color> {
    static constexpr bool supported = true;
    static Json Read(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }
    static void Write(Color& c, const Json& j, const ObjectResolver*) {
        if (j.is_string()) {
            std::string s = j.get<std::string>();
            if (!s.empty() && s[0] == '#') s.erase(0, 1);
            Expect((s.size() == 6 || s.size() == 8) && s.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos, "#RRGGBB or #RRGGBBAA");
            auto byte = [&](size_t i) { return static_cast<float>(std::stoi(s.substr(i, 2), nullptr, 16)) / 255.0f; };
            c = {byte(0), byte(2), byte(4), s.size() == 8 ? byte(6) : 1.0f};
            return;
        }
        Expect(j.is_array() && (j.size() == 3 || j.size() == 4), "[r, g, b, a] or a hex colour");
        c = {Number(j[0]), Number(j[1]), Number(j[2]), j.size() == 4 ? Number(j[3]) : 1.0f};
    }
};

// References are written as object paths within the scene; a component reference names the object
// that carries the component. null clears the reference.
template <class T>
struct Codec<Ref<T>> {
    static constexpr bool supported = true;
    static Json Read(const Ref<T>& r) {
        T* p = r.Get();
        if (!p) return nullptr;
        if constexpr (std::is_base_of_v<SceneObject, T>) return p->Path();
        else return p->object().Path();
    }
    static void Write(Ref<T>& r, const Json& j, const ObjectResolver* resolver) {
        if (j.is_null()) {
            r.Reset();
            return;
        }
        Expect(j.is_string(), "an object path or null");
        std::string path = j.get<std::string>();
        SceneObject* obj = resolver ? resolver->ResolveObject(path) : nullptr;
        if (!obj) throw FieldError("no object \"" + path + "\" in the scene");
        if constexpr (std::is_base_of_v<SceneObject, T>) {
            r = obj;
        } else {
            T* c = obj->GetComponent<T>();
            if (!c) throw FieldError("object \"" + path + "\" has no " + Ref<T>::TypeLabel());
            r = c;
        }
    }
    static void Remap(Ref<T>& r, const std::function<Object*(Object*)>& map) {
        if (Object* target = map(r.Get())) r = static_cast<T*>(target);
    }
};

template <class E>
    requires std::is_enum_v<E>
struct Codec<E> {
    static constexpr bool supported = true;
    static Json Read(const E& v) {
        if constexpr (boost::describe::has_describe_enumerators<E>::value) {
            const char* name = nullptr;
            boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto D) {
                if (v == D.value) name = D.name;
            });
            if (name) return name;
        }
        return static_cast<int64_t>(v);
    }
    static void Write(E& v, const Json& j, const ObjectResolver*) {
        if (j.is_number_integer()) {
            v = static_cast<E>(j.get<int64_t>());
            return;
        }
        if constexpr (boost::describe::has_describe_enumerators<E>::value) {
            Expect(j.is_string(), "a name or a number");
            bool found = false;
            boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto D) {
                if (!found && j.get<std::string>() == D.name) { v = D.value; found = true; }
            });
            if (!found) throw FieldError("unknown value \"" + j.get<std::string>() + "\"");
        } else {
            Expect(false, "a number");
        }
    }
};

template <class T>
struct Codec<std::vector<T>> {
    static constexpr bool supported = Codec<T>::supported;
    static Json Read(const std::vector<T>& v) {
        Json out = Json::array();
        for (const auto& e : v) out.push_back(Codec<T>::Read(e));
        return out;
    }
    static void Write(std::vector<T>& v, const Json& j, const ObjectResolver* r) {
        Expect(j.is_array(), "a list");
        std::vector<T> out(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            try {
                Codec<T>::Write(out[i], j[i], r);
            } catch (const FieldError& e) {
                throw FieldError("item " + std::to_string(i) + ": " + e.what());
            }
        }
        v = std::move(out);
    }
    static void Remap(std::vector<T>& v, const std::function<Object*(Object*)>& map) {
        if constexpr (requires(T& e) { Codec<T>::Remap(e, map); })
            for (auto& e : v) Codec<T>::Remap(e, map);
    }
};

// Tables keyed by text, written as JSON objects.
template <class T>
struct Codec<std::map<std::string, T>> {
    static constexpr bool supported = Codec<T>::supported;
    static Json Read(const std::map<std::string, T>& m) {
        Json out = Json::object();
        for (const auto& [k, v] : m) out[k] = Codec<T>::Read(v);
        return out;
    }
    static void Write(std::map<std::string, T>& m, const Json& j, const ObjectResolver* r) {
        Expect(j.is_object(), "an object of named entries");
        std::map<std::string, T> out;
        for (const auto& [k, v] : j.items()) {
            try {
                Codec<T>::Write(out[k], v, r);
            } catch (const FieldError& e) {
                throw FieldError("\"" + k + "\": " + e.what());
            }
        }
        m = std::move(out);
    }
    static void Remap(std::map<std::string, T>& m, const std::function<Object*(Object*)>& map) {
        if constexpr (requires(T& e) { Codec<T>::Remap(e, map); })
            for (auto& [k, v] : m) Codec<T>::Remap(v, map);
    }
};

// Plain records described with BOOST_DESCRIBE_STRUCT are written as objects of their fields.
template <class T>
    requires(std::is_class_v<T> && boost::describe::has_describe_members<T>::value &&
             !std::is_base_of_v<Component, T>)
struct Codec<T> {
    static constexpr bool supported = true;
    static Json Read(const T& v) {
        Json out = Json::object();
        boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>([&](auto D) {
            using F = std::remove_cvref_t<decltype(v.*D.pointer)>;
            if constexpr (Codec<F>::supported) out[D.name] = Codec<F>::Read(v.*D.pointer);
        });
        return out;
    }
    static void Write(T& v, const Json& j, const ObjectResolver* r) {
        Expect(j.is_object(), "an object");
        for (const auto& item : j.items()) {
            // Plain names, not a structured binding: lambdas may not capture those on every compiler.
            const std::string& key = item.key();
            const Json& value = item.value();
            bool found = false;
            boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>([&](auto D) {
                using F = std::remove_cvref_t<decltype(v.*D.pointer)>;
                if constexpr (Codec<F>::supported) {
                    if (!found && key == D.name) {
                        found = true;
                        try {
                            Codec<F>::Write(v.*D.pointer, value, r);
                        } catch (const FieldError& e) {
                            throw FieldError(key + ": " + e.what());
                        }
                    }
                }
            });
            if (!found) throw FieldError("unknown field \"" + key + "\"");
        }
    }
};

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
        FieldInfo f;
        f.name = D.name;
        if constexpr (Codec<F>::supported) {
            f.read = [](const Component& c) { return Codec<F>::Read(static_cast<const C&>(c).*Desc::pointer); };
            f.write = [](Component& c, const Json& j, const ObjectResolver* r) {
                Codec<F>::Write(static_cast<C&>(c).*Desc::pointer, j, r);
            };
            if constexpr (requires(F& v, const std::function<Object*(Object*)>& m) { Codec<F>::Remap(v, m); })
                f.remap = [](Component& c, const std::function<Object*(Object*)>& m) {
                    Codec<F>::Remap(static_cast<C&>(c).*Desc::pointer, m);
                };
        } else {
            f.read = [](const Component&) { return Json("<not readable>"); };
            f.write = [](Component&, const Json&, const ObjectResolver*) { throw FieldError("this field cannot be set from data"); };
        }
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
