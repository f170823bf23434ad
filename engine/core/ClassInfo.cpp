/*
 * Keeps the list of described classes, and reads and writes component fields by name as JSON.
 * Fields are looked up in the object's run-time class, so a plain Component reference reaches
 * those of derived classes too.
 */
#include "engine/core/ClassInfo.h"

#include "engine/core/FieldJson.h"

namespace lb {

static std::vector<const ClassInfo*>& Classes() {
    static std::vector<const ClassInfo*> all;
    return all;
}

void ClassRegistry::Add(const ClassInfo* info) { Classes().push_back(info); }

// When two classes share a name, the one added first is found.
const ClassInfo* ClassRegistry::Find(const std::string& name) {
    for (const ClassInfo* c : Classes())
        if (c->name == name) return c;
    return nullptr;
}

const std::vector<const ClassInfo*>& ClassRegistry::All() { return Classes(); }

Json ReadField(const Component& c, const std::string& field) {
    const FieldInfo* f = c.GetClass().FindField(field);
    if (!f) throw FieldError(c.GetClass().name + " has no field \"" + field + "\"");
    return f->read(c);
}

void WriteField(Component& c, const std::string& field, const Json& value, const ObjectResolver* resolver) {
    const FieldInfo* f = c.GetClass().FindField(field);
    if (!f) throw FieldError(c.GetClass().name + " has no field \"" + field + "\"");
    try {
        f->write(c, value, resolver);
    } catch (const FieldError& e) {
        // Adds the place to the reason: "not a number" becomes "AudioSource.volume: not a number".
        // Other exception types pass through unchanged.
        throw FieldError(c.GetClass().name + "." + field + ": " + e.what());
    }
}

Json DescribeFields(const Component& c) {
    Json out = Json::object();
    for (const auto& f : c.GetClass().fields) out[f.name] = f.read(c);
    return out;
}

}  // namespace lb
