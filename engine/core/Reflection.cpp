// The field codecs: how each kind of described field reads and writes JSON.
#include "engine/core/Reflection.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>

namespace lb::detail {

namespace {

float Number(const Json& j) {
    // The type is checked before converting because the library would turn true into 1 for a
    // float.
    Expect(j.is_number(), "numbers");
    return j.get<float>();
}

// A codec from two plain functions on the value's own type.
template <class T>
class PlainCodec final : public FieldCodec {
public:
    using Reader = Json (*)(const T&);
    using Writer = void (*)(T&, const Json&);
    PlainCodec(Reader read, Writer write) : read_(read), write_(write) {}
    // The address carries no type, so the caller must pass a T; nothing checks it.
    Json Read(const void* value) const override { return read_(*static_cast<const T*>(value)); }
    void Write(void* value, const Json& j, const ObjectResolver*) const override { write_(*static_cast<T*>(value), j); }

private:
    Reader read_;
    Writer write_;
};

// A value the library converts itself, once the JSON is of the kind `accepts` checks.
template <class T>
class ConvertedCodec final : public FieldCodec {
public:
    ConvertedCodec(bool (*accepts)(const Json&), const char* expected) : accepts_(accepts), expected_(expected) {}
    Json Read(const void* value) const override { return *static_cast<const T*>(value); }
    void Write(void* value, const Json& j, const ObjectResolver*) const override {
        // The check comes before the assignment, so refused JSON leaves the value as it was.
        Expect(accepts_(j), expected_);
        *static_cast<T*>(value) = j.get<T>();
    }

private:
    bool (*accepts_)(const Json&);
    const char* expected_;
};

bool IsNumber(const Json& j) { return j.is_number(); }

}  // namespace

const FieldCodec* CodecOf<bool>::Get() {
    // Built on the first call and kept for the whole program, so the returned pointer can be
    // stored freely. The other codecs here follow the same pattern.
    static const ConvertedCodec<bool> codec([](const Json& j) { return j.is_boolean(); }, "true or false");
    return &codec;
}

const FieldCodec* CodecOf<float>::Get() {
    static const ConvertedCodec<float> codec(IsNumber, "a number");
    return &codec;
}

const FieldCodec* CodecOf<double>::Get() {
    static const ConvertedCodec<double> codec(IsNumber, "a number");
    return &codec;
}

const FieldCodec* CodecOf<std::string>::Get() {
    static const ConvertedCodec<std::string> codec([](const Json& j) { return j.is_string(); }, "a text");
    return &codec;
}

const FieldCodec* CodecOf<int>::Get() {
    static const PlainCodec<int> codec([](const int& v) { return Json(v); },
                                       [](int& v, const Json& j) {
                                           Expect(j.is_number(), "a whole number");
                                           double d = j.get<double>();
                                           // A whole number may be written with a decimal point:
                                           // 3.0 is stored as 3, while 3.5 becomes 3 in the cast,
                                           // no longer equals itself and is refused.
                                           Expect(d == static_cast<double>(static_cast<int64_t>(d)) && d >= INT32_MIN &&
                                                      d <= INT32_MAX,
                                                  "a whole number");
                                           v = static_cast<int>(d);
                                       });
    return &codec;
}

const FieldCodec* CodecOf<uint32_t>::Get() {
    static const PlainCodec<uint32_t> codec(
        [](const uint32_t& v) { return Json(v); },
        [](uint32_t& v, const Json& j) {
            // Stricter than int: parsed numbers without a sign or a fraction are held as unsigned,
            // so both -1 and 3.0 are refused.
            Expect(j.is_number_unsigned() && j.get<uint64_t>() <= UINT32_MAX, "a whole number from 0 to 4294967295");
            v = j.get<uint32_t>();
        });
    return &codec;
}




const FieldCodec* CodecOf<Vector2>::Get() {
    static const PlainCodec<Vector2> codec([](const Vector2& v) { return Json::array({v.x, v.y}); },
                                           [](Vector2& v, const Json& j) {
                                               Expect(j.is_array() && j.size() == 2, "[x, y]");
                                               // Both numbers are converted before the assignment,
                                               // so a bad second item does not leave x changed on
                                               // its own.
                                               v = {Number(j[0]), Number(j[1])};
                                           });
    return &codec;
}

const FieldCodec* CodecOf<Vector3>::Get() {
    static const PlainCodec<Vector3> codec([](const Vector3& v) { return Json::array({v.x, v.y, v.z}); },
                                           [](Vector3& v, const Json& j) {
                                               Expect(j.is_array() && j.size() == 3, "[x, y, z]");
                                               v = {Number(j[0]), Number(j[1]), Number(j[2])};
                                           });
    return &codec;
}

const FieldCodec* CodecOf<Quaternion>::Get() {
    static const PlainCodec<Quaternion> codec(
        [](const Quaternion& q) { return Json{{"q", Json::array({q.x, q.y, q.z, q.w})}}; },
        [](Quaternion& q, const Json& j) {
            // Three numbers are angles; the four components need the "q" key.
            if (j.is_array() && j.size() == 3) {
                q = Quaternion::Euler(Number(j[0]), Number(j[1]), Number(j[2]));
                return;
            }
            Expect(j.is_object() && j.contains("q") && j["q"].is_array() && j["q"].size() == 4,
                   "[x, y, z] angles or {\"q\": [x, y, z, w]}");
            const Json& a = j["q"];
            // Values typed by hand or rounded may not have unit length, so they are normalized
            // before being stored.
            q = Quaternion{Number(a[0]), Number(a[1]), Number(a[2]), Number(a[3])}.Normalized();
        });
    return &codec;
}

const FieldCodec* CodecOf<Color>::Get() {
    static const PlainCodec<Color> codec(
        [](const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); },
        [](Color& c, const Json& j) {
            if (j.is_string()) {
                std::string s = j.get<std::string>();
                if (!s.empty() && s[0] == '#') s.erase(0, 1);
                // The digits are checked before std::stoi sees them, since it would report bad
                // text with an exception other than FieldError.
                Expect((s.size() == 6 || s.size() == 8) && s.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos,
                       "#RRGGBB or #RRGGBBAA");
                auto byte = [&](size_t i) { return static_cast<float>(std::stoi(s.substr(i, 2), nullptr, 16)) / 255.0f; };
                // Each pair of digits is one channel: "#FF8000" gives red 1, green 128/255 or
                // about 0.5, and blue 0. Without a fourth pair alpha is 1.
                c = {byte(0), byte(2), byte(4), s.size() == 8 ? byte(6) : 1.0f};
                return;
            }
            Expect(j.is_array() && (j.size() == 3 || j.size() == 4), "[r, g, b, a] or a hex colour");
            // Numbers in a list are stored as given, with no scaling by 255 and no clamping.
            c = {Number(j[0]), Number(j[1]), Number(j[2]), j.size() == 4 ? Number(j[3]) : 1.0f};
        });
    return &codec;
}

// ---- references

Json RefCodec::Read(const void* value) const {
    Object* target = access_.get(value);
    // A reference whose target was destroyed is written as null, the same as one never set.
    if (!target) return nullptr;
    if (access_.toSceneObject) return static_cast<SceneObject*>(target)->Path();
    // Only the path of the carrying object is written, so Write has to find the component again
    // through pick.
    return static_cast<Component*>(target)->object().Path();
}

void RefCodec::Write(void* value, const Json& j, const ObjectResolver* resolver) const {
    if (j.is_null()) {
        access_.set(value, nullptr);
        return;
    }
    Expect(j.is_string(), "an object path or null");
    std::string path = j.get<std::string>();
    // Without a resolver a path cannot be looked up and is reported as not found; null still
    // works, as it returns earlier.
    SceneObject* obj = resolver ? resolver->ResolveObject(path) : nullptr;
    if (!obj) throw FieldError("no object \"" + path + "\" in the scene");
    Object* target = access_.pick(*obj);
    // The object exists but does not carry the wanted component. Like the errors above, this
    // leaves the reference unchanged.
    if (!target) throw FieldError("object \"" + path + "\" has no " + access_.label());
    access_.set(value, target);
}

void RefCodec::Remap(void* value, const Remapper& map) const {
    // When the map gives nothing, the reference keeps its target. The map is also called with null
    // for an empty or dead reference, so it must accept that.
    if (Object* target = map(access_.get(value))) access_.set(value, target);
}

// ---- enumerations

Json EnumCodec::Read(const void* value) const {
    int64_t v = access_.get(value);
    // If two names share a value, the first one listed is written. A value without a name goes out
    // as a number, which Write accepts back.
    for (const auto& [name, n] : access_.names)
        if (n == v) return name;
    return v;
}

void EnumCodec::Write(void* value, const Json& j, const ObjectResolver*) const {
    if (j.is_number_integer()) {
        // Numbers are not compared with the known names, so a value outside the enumeration is
        // stored too.
        access_.set(value, j.get<int64_t>());
        return;
    }
    // With no names to choose from, the message asks for a number only. This call throws whenever
    // it is reached.
    if (access_.names.empty()) Expect(false, "a number");
    Expect(j.is_string(), "a name or a number");
    std::string name = j.get<std::string>();
    for (const auto& [n, v] : access_.names)
        if (n == name) return access_.set(value, v);
    throw FieldError("unknown value \"" + name + "\"");
}

// ---- lists and tables

Json ListCodec::Read(const void* value) const {
    Json out = Json::array();
    for (size_t i = 0, n = access_.size(value); i < n; ++i) out.push_back(item_.Read(access_.item(value, i)));
    return out;
}

void ListCodec::Write(void* value, const Json& j, const ObjectResolver* resolver) const {
    Expect(j.is_array(), "a list");
    // The new list is built aside and owned here, so it is freed both when an item throws and
    // after assign has moved its contents out.
    std::unique_ptr<void, void (*)(void*)> made(access_.make(j.size()), access_.discard);
    for (size_t i = 0; i < j.size(); ++i) {
        try {
            item_.Write(access_.itemToSet(made.get(), i), j[i], resolver);
        } catch (const FieldError& e) {
            // Each level adds its position, counted from zero, so an error in a nested list reads
            // like "item 2: item 0: expected a number".
            throw FieldError("item " + std::to_string(i) + ": " + e.what());
        }
    }
    access_.assign(value, made.get());
}

void ListCodec::Remap(void* value, const Remapper& map) const {
    // Skips walking the list when its items can hold no references.
    if (!item_.HasReferences()) return;
    for (size_t i = 0, n = access_.size(value); i < n; ++i) item_.Remap(access_.itemToSet(value, i), map);
}

Json TableCodec::Read(const void* value) const {
    Json out = Json::object();
    access_.each(value, [&](const std::string& key, const void* entry) { out[key] = entry_.Read(entry); });
    return out;
}

void TableCodec::Write(void* value, const Json& j, const ObjectResolver* resolver) const {
    Expect(j.is_object(), "an object of named entries");
    std::unique_ptr<void, void (*)(void*)> made(access_.make(), access_.discard);
    for (const auto& [key, v] : j.items()) {
        try {
            // Asking for an entry creates it with default contents, and Write then fills it. Keys
            // absent from the JSON are gone afterwards, since the whole table is replaced.
            entry_.Write(access_.entry(made.get(), key), v, resolver);
        } catch (const FieldError& e) {
            throw FieldError("\"" + key + "\": " + e.what());
        }
    }
    access_.assign(value, made.get());
}

void TableCodec::Remap(void* value, const Remapper& map) const {
    if (!entry_.HasReferences()) return;
    access_.eachToSet(value, [&](void* entry) { entry_.Remap(entry, map); });
}

// ---- records

Json RecordCodec::Read(const void* value) const {
    Json out = Json::object();
    // Members without a codec were left out when the list was built, so they do not appear in the
    // output.
    for (const RecordMember& m : members_) out[m.name] = m.codec->Read(m.get(value));
    return out;
}

void RecordCodec::Write(void* value, const Json& j, const ObjectResolver* resolver) const {
    Expect(j.is_object(), "an object");
    // Fields are written straight into the record, unlike lists and tables, so those the JSON does
    // not mention keep their values. Fields written before one that fails stay written.
    for (const auto& item : j.items()) {
        const std::string& key = item.key();
        auto m = std::find_if(members_.begin(), members_.end(), [&](const RecordMember& r) { return r.name == key; });
        // A misspelled name is an error instead of being ignored.
        if (m == members_.end()) throw FieldError("unknown field \"" + key + "\"");
        try {
            m->codec->Write(m->toSet(value), item.value(), resolver);
        } catch (const FieldError& e) {
            throw FieldError(key + ": " + e.what());
        }
    }
}

// ---- shared assets

Json AssetCodec::Read(const void* value) const {
    const std::string* name = access_.name(value);
    return name ? Json(*name) : Json(nullptr);
}

void AssetCodec::Write(void* value, const Json& j, const ObjectResolver*) const {
    if (j.is_null()) {
        access_.clear(value);
        return;
    }
    Expect(j.is_string(), access_.expected);
    std::string name = j.get<std::string>();
    // On success find has also stored the asset in the field, since nothing else here does.
    if (!access_.find(value, name)) throw FieldError(std::string("no ") + access_.kind + " \"" + name + "\"");
}

// ---- fields of components

FieldInfo MakeField(const char* name, const FieldCodec* codec, const void* (*get)(const Component&),
                    void* (*toSet)(Component&)) {
    FieldInfo f;
    f.name = name;
    // A field whose type has no codec is still listed: reading gives a placeholder text and
    // writing throws.
    if (!codec) {
        f.read = [](const Component&) { return Json("<not readable>"); };
        f.write = [](Component&, const Json&, const ObjectResolver*) { throw FieldError("this field cannot be set from data"); };
        return f;
    }
    // The functions keep the bare codec pointer, so the codec must outlive the field description.
    f.read = [codec, get](const Component& c) { return codec->Read(get(c)); };
    f.write = [codec, toSet](Component& c, const Json& j, const ObjectResolver* r) { codec->Write(toSet(c), j, r); };
    // For other fields remap stays unset, so callers must test it before calling.
    if (codec->HasReferences())
        f.remap = [codec, toSet](Component& c, const Remapper& m) { codec->Remap(toSet(c), m); };
    return f;
}

}  // namespace lb::detail
