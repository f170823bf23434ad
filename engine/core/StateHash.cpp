#include "engine/core/StateHash.h"

#include <cstdio>
#include <map>

#include "engine/core/FieldJson.h"
#include "engine/core/Reflection.h"

namespace lb {

namespace {

constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Six bits of the text's own hash: the character that stands for one part of a signature.
char PartChar(const std::string& text) {
    StateHasher h;
    h.Mix(text);
    const uint64_t v = h.value();
    return kDigits[(v ^ (v >> 32) ^ (v >> 16)) & 63];
}

std::string PlaceText(const SceneObject& o) {
    Json place = {detail::Codec<Vector3>::Read(o.transform().localPosition()),
                  detail::Codec<Quaternion>::Read(o.transform().localRotation())};
    return place.dump();
}

// Walks one object's texts in the order the hash mixes them; `part` sees each with its name.
template <class F>
void ForEachPart(const SceneObject& o, F&& part) {
    part("path and activity", o.Path() + (o.activeSelf() ? " on" : " off"));
    part("place", PlaceText(o));
    for (const auto& c : o.components()) {
        const ClassInfo& cls = c->GetClass();
        part(cls.name, cls.name);
        for (const FieldInfo& f : cls.fields) part(cls.name + "." + f.name, f.name + "=" + f.read(*c).dump());
    }
}

struct Walker {
    StateHasher hash;
    bool signatures = false;
    std::vector<ObjectSignature> objects;
    std::map<std::string, int> seen;

    void Visit(const SceneObject& o) {
        ObjectSignature* sig = nullptr;
        if (signatures) {
            std::string key = o.Path();
            if (int n = ++seen[key]; n > 1) key += "#" + std::to_string(n);
            objects.push_back({std::move(key), {}});
            sig = &objects.back();
        }
        ForEachPart(o, [&](const std::string&, const std::string& text) {
            hash.Mix(text);
            if (sig) sig->parts.push_back(PartChar(text));
        });
        for (const SceneObject* child : o.children()) Visit(*child);
    }
    void Visit(const Scene& s) {
        for (const SceneObject* root : s.Roots()) Visit(*root);
    }
};

}  // namespace

void HashObjectTree(StateHasher& h, const SceneObject& o) {
    ForEachPart(o, [&](const std::string&, const std::string& text) { h.Mix(text); });
    for (const SceneObject* child : o.children()) HashObjectTree(h, *child);
}

uint64_t StateHash(const Scene& scene) {
    StateHasher h;
    for (const SceneObject* root : scene.Roots()) HashObjectTree(h, *root);
    return h.value();
}

StateSnapshot CaptureState(Engine& engine, bool withSignatures) {
    Walker w;
    w.signatures = withSignatures;
    if (const Scene* active = engine.activeScene()) w.Visit(*active);
    w.Visit(engine.persistentScene());
    return {w.hash.value(), std::move(w.objects)};
}

uint64_t StateHash(Engine& engine) { return CaptureState(engine, false).hash; }

std::vector<std::string> SignatureParts(const SceneObject& o) {
    std::vector<std::string> names;
    ForEachPart(o, [&](const std::string& name, const std::string&) { names.push_back(name); });
    return names;
}

const SceneObject* FindBySignatureKey(Engine& engine, const std::string& key) {
    Walker w;
    w.signatures = true;
    const SceneObject* found = nullptr;
    auto look = [&](const Scene& s) {
        std::vector<const SceneObject*> order;
        std::function<void(const SceneObject&)> add = [&](const SceneObject& o) {
            order.push_back(&o);
            for (const SceneObject* c : o.children()) add(*c);
        };
        for (const SceneObject* r : s.Roots()) add(*r);
        for (const SceneObject* o : order) {
            std::string k = o->Path();
            if (int n = ++w.seen[k]; n > 1) k += "#" + std::to_string(n);
            if (k == key && !found) found = o;
        }
    };
    if (const Scene* active = engine.activeScene()) look(*active);
    look(engine.persistentScene());
    return found;
}

std::string HashText(uint64_t h) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

}  // namespace lb
