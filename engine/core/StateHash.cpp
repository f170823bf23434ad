/*
 * Folds scene objects into one 64-bit number and, on request, into one character per part of each
 * object. ForEachPart alone decides which parts an object has and in what order; Walker hashes
 * them and SignatureParts names them from that same list, so the n-th character of a signature
 * belongs to the n-th name. Walker goes depth first, carrying the running hash, the signatures and
 * the count of paths met so far. FindBySignatureKey repeats that walk, so both must visit objects
 * in the same order or the numbered keys point at other objects.
 */
#include "engine/core/StateHash.h"

#include <cstdio>
#include <functional>
#include <map>

#include "engine/core/FieldJson.h"
#include "engine/core/Reflection.h"

namespace lb {

namespace {

constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

template <class T>
void AddBytes(StateHasher& h, const T& v) {
    // The value goes in as it lies in memory: 0.0f and -0.0f hash differently, and the result
    // follows the machine's byte order. A type with padding would bring in indeterminate bytes, so
    // pass plain numbers.
    h.Add(std::string_view(reinterpret_cast<const char*>(&v), sizeof v));
}

// Values go in as their bits, with their type and the shape of their lists and records: printing
// them would cost more than the whole game's frame.
void AddJson(StateHasher& h, const Json& j) {
    switch (j.type()) {
        case Json::value_t::array:
            // Brackets and commas feed the shape in, so [[1],2] and [1,[2]] give different byte
            // streams although their numbers are the same.
            h.Add("[");
            for (const Json& e : j) AddJson(h, e), h.Add(",");
            h.Add("]");
            break;
        case Json::value_t::object:
            h.Add("{");
            for (auto it = j.begin(); it != j.end(); ++it) h.Add(it.key()), h.Add(":"), AddJson(h, *it), h.Add(",");
            h.Add("}");
            break;
        case Json::value_t::null: h.Add("n"); break;
        case Json::value_t::boolean: h.Add(j.get<bool>() ? "b1" : "b0"); break;
        // The letter keeps equal bits of different types apart: a signed 1 and an unsigned 1 share
        // the same eight bytes but start with "i" and "u".
        case Json::value_t::number_integer: h.Add("i"), AddBytes(h, j.get<int64_t>()); break;
        case Json::value_t::number_unsigned: h.Add("u"), AddBytes(h, j.get<uint64_t>()); break;
        case Json::value_t::number_float: h.Add("f"), AddBytes(h, j.get<double>()); break;
        case Json::value_t::string: h.Add("s"), h.Add(j.get_ref<const std::string&>()); break;
        default: h.Add(j.dump()); break;
    }
}

// One part of an object's state: what it is called (made only when a difference is named) and
// how it goes into a hash.
struct PartName {
    const char* fixed = nullptr;
    const ClassInfo* cls = nullptr;
    const FieldInfo* field = nullptr;
    // The fixed text wins; a class with a field gives "Door.isOpen", a class alone gives "Door".
    // The pointers are borrowed, and the string is built only on this call.
    std::string Text() const { return fixed ? fixed : field ? cls->name + "." + field->name : cls->name; }
};

// Feeds each part of one object, in a fixed order, to `part(name, feed)`; `feed(hasher)` adds it.
template <class F>
void ForEachPart(const SceneObject& o, F&& part) {
    part(PartName{"path and activity"}, [&](StateHasher& h) {
        h.Add(o.Path());
        h.Add(o.activeSelf() ? " on" : " off");
    });
    part(PartName{"place"}, [&](StateHasher& h) {
        // The local pose is used, so moving a parent changes the parent's character and leaves
        // those of its children alone.
        const Vector3 p = o.transform().localPosition();
        const Quaternion q = o.transform().localRotation();
        for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) AddBytes(h, v);
    });
    for (const auto& c : o.components()) {
        const ClassInfo& cls = c->GetClass();
        // The class is a part of its own, so a component without described fields still counts.
        part(PartName{nullptr, &cls}, [&](StateHasher& h) { h.Add(cls.name); });
        for (const FieldInfo& f : cls.fields)
            part(PartName{nullptr, &cls, &f}, [&](StateHasher& h) {
                h.Add(f.name);
                h.Add("=");
                AddJson(h, f.read(*c));
            });
    }
}

// Each part is hashed alone, and its hash goes into the whole: the parts can then be told apart
// without hashing anything twice.
struct Walker {
    StateHasher hash;
    bool signatures = false;
    std::vector<ObjectSignature> objects;
    std::map<std::string, int> seen;

    void Visit(const SceneObject& o) {
        ObjectSignature* sig = nullptr;
        if (signatures) {
            std::string key = o.Path();
            // A new path starts at 0, so its first visit yields 1 and keeps the bare path; the
            // second yields 2 and appends "#2".
            if (int n = ++seen[key]; n > 1) key += "#" + std::to_string(n);
            objects.push_back({std::move(key), {}});
            // This pointer holds only until the next push_back, which may move the vector's
            // storage. The children are therefore visited after the last use of sig.
            sig = &objects.back();
        }
        ForEachPart(o, [&](const PartName&, auto&& feed) {
            StateHasher one;
            feed(one);
            one.End();
            const uint64_t v = one.value();
            AddBytes(hash, v);
            hash.End();
            // Folds bits 0-5, 16-21 and 32-37 together into an index from 0 to 63, one for each
            // digit in the table.
            if (sig) sig->parts.push_back(kDigits[(v ^ (v >> 32) ^ (v >> 16)) & 63]);
        });
        for (const SceneObject* child : o.children()) Visit(*child);
    }
    void Visit(const Scene& s) {
        for (const SceneObject* root : s.Roots()) Visit(*root);
    }
};

}  // namespace

void HashObjectTree(StateHasher& h, const SceneObject& o) {
    Walker w;
    // The caller's running hash is continued, not restarted, so the order of successive calls
    // matters.
    w.hash = h;
    w.Visit(o);
    h = w.hash;
}

uint64_t StateHash(const Scene& scene) {
    Walker w;
    w.Visit(scene);
    return w.hash.value();
}

StateSnapshot CaptureState(Engine& engine, bool withSignatures) {
    Walker w;
    w.signatures = withSignatures;
    // Without an active scene only the persistent one is hashed. One Walker serves both, so path
    // numbering runs on from the first scene into the second.
    if (const Scene* active = engine.activeScene()) w.Visit(*active);
    w.Visit(engine.persistentScene());
    return {w.hash.value(), std::move(w.objects)};
}

uint64_t StateHash(Engine& engine) { return CaptureState(engine, false).hash; }

std::vector<std::string> SignatureParts(const SceneObject& o) {
    std::vector<std::string> names;
    // The feed is left uncalled, so no field is read or hashed here.
    ForEachPart(o, [&](const PartName& name, auto&&) { names.push_back(name.Text()); });
    return names;
}

const SceneObject* FindBySignatureKey(Engine& engine, const std::string& key) {
    std::map<std::string, int> seen;
    const SceneObject* found = nullptr;
    std::function<void(const SceneObject&)> look = [&](const SceneObject& o) {
        std::string k = o.Path();
        if (int n = ++seen[k]; n > 1) k += "#" + std::to_string(n);
        // The first match is kept, since an object whose own path ends in "#2" could produce the
        // same key as a numbered one.
        if (k == key && !found) found = &o;
        for (const SceneObject* c : o.children()) look(*c);
    };
    if (const Scene* active = engine.activeScene())
        for (const SceneObject* r : active->Roots()) look(*r);
    for (const SceneObject* r : engine.persistentScene().Roots()) look(*r);
    return found;
}

std::string HashText(uint64_t h) {
    // Sixteen digits and the terminating zero.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

}  // namespace lb
