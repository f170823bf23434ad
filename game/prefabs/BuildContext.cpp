/*
 * Objects are built depth first: Make asks Require for the parent, and a builder it runs may ask
 * for further entries, which enters Make again. making_ is the stack of that descent and lets a
 * circular need be named in full. Faults from any depth pass through Rethrow, which ties them to
 * the innermost entry's file. All AddFile calls must come before Build, because Make holds a
 * reference into entries_ while it works.
 */
#include "game/prefabs/BuildContext.h"

#include "engine/core/Reflection.h"

namespace game {

namespace {

const ClassInfo& ComponentClass(const std::string& name, const std::string& where) {
    const ClassInfo* cls = ClassRegistry::Find(name);
    if (!cls) throw LayoutError(where + ": there is no component class \"" + name + "\"");
    return *cls;
}

}  // namespace

BuildContext::BuildContext(Scene& scene_, const PrefabRegistry& registry) : scene(scene_), registry_(registry) {}

void BuildContext::AddFile(const std::string& file, const LevelLayout& layout) {
    // The layout is copied into a deque, which leaves its elements in place as it grows at the
    // end; the object pointers stored in the entries depend on that.
    const LevelLayout& kept = layouts_.emplace_back(layout);
    for (const LayoutObject& o : kept.objects) {
        std::string path = o.Path();
        if (byPath_.count(path)) {
            const Entry& first = entries_[byPath_[path]];
            throw SceneLayoutError(file, "object \"" + path + "\": a second object with this path (the first is in \"" +
                                             first.file + "\"; references could not tell them apart)");
        }
        // The size before the push is the index the new entry gets, and the path must be used as
        // the key before the next line moves it away.
        byPath_[path] = entries_.size();
        entries_.push_back(Entry{file, &o, std::move(path)});
    }
}

// With several entries of the same name, the one added first wins.
std::string BuildContext::EntryNamed(const std::string& name) const {
    for (const Entry& e : entries_)
        if (e.object->name == name) return e.path;
    return "";
}

[[noreturn]] void BuildContext::Rethrow(const Entry& e, const std::exception& error) const {
    // SceneLayoutError is also a LayoutError, so it is tested first; otherwise a fault from a
    // nested entry would be given the file of the outer one. A plain LayoutError already names its
    // object, while other exceptions get the path and prefab added here.
    if (auto* placed = dynamic_cast<const SceneLayoutError*>(&error)) throw *placed;
    if (dynamic_cast<const LayoutError*>(&error)) throw SceneLayoutError(e.file, error.what());
    throw SceneLayoutError(e.file, "object \"" + e.path + "\" (" + e.object->prefab + "): " + error.what());
}

// For "House/Door/Hinge" with an entry only for "House/Door", the first lookup fails, the last
// part is cut off, the door is made, and the final search finds the hinge its prefab created.
SceneObject* BuildContext::Require(const std::string& path) {
    // The entry with this path, or the nearest one above it (an object its prefab makes).
    for (std::string at = path; !at.empty();) {
        auto it = byPath_.find(at);
        if (it != byPath_.end()) {
            // Throws if that entry is still being made, so a builder cannot ask for an object
            // below its own path that has no entry of its own.
            Make(it->second);
            break;
        }
        size_t slash = at.rfind('/');
        at = slash == std::string::npos ? "" : at.substr(0, slash);
    }
    return scene.FindByPath(path);
}

void BuildContext::Make(size_t index) {
    Entry& e = entries_[index];
    if (e.state == Entry::State::Made) return;
    const LayoutObject& o = *e.object;
    const std::string where = "object \"" + e.path + "\"";
    // If A needs B and B needs A, making_ holds both when A is reached again, and the message
    // reads "A" -> "B" -> "A".
    if (e.state == Entry::State::Making) {
        std::string chain;
        for (size_t i : making_) chain += "\"" + entries_[i].path + "\" -> ";
        throw SceneLayoutError(e.file, where + ": needs itself to be built (" + chain + "\"" + e.path + "\")");
    }
    e.state = Entry::State::Making;
    making_.push_back(index);
    try {
        SceneObject* parent = nullptr;
        if (!o.parent.empty()) {
            parent = Require(o.parent);
            if (!parent) throw LayoutError(where + ", field \"parent\": no object \"" + o.parent + "\" in the scene");
        }
        // Checked after the parent is made, since the parent's prefab may itself have created an
        // object at this path.
        if (scene.FindByPath(e.path))
            throw LayoutError(where + ": a second object with this path (references could not tell them apart)");
        const PrefabBuilder* builder = registry_.Find(o.prefab);
        if (!builder) throw LayoutError(where + ", field \"prefab\": unknown prefab kind \"" + o.prefab + "\"");

        PrefabArgs args(*this, o.prefab, o.name, e.path, parent, o.position, o.rotation, o.scale, o.params);
        SceneObject* obj = (*builder)(args);
        args.CheckAllRead();
        // References find objects by path, so a builder that used another name or parent is
        // stopped here instead of failing later at some reference.
        if (!obj || obj->Path() != e.path)
            throw LayoutError(where + " (" + o.prefab + "): the prefab did not make an object at this path");
        for (const std::string& name : o.components) {
            const std::string at = where + ", field \"components\"";
            const ClassInfo& cls = ComponentClass(name, at);
            if (!cls.addTo) throw LayoutError(at + ": \"" + name + "\" cannot be added from data");
            cls.addTo(*obj);
        }
        e.made = obj;
    } catch (const std::exception& error) {
        Rethrow(e, error);
    }
    // Reached only on success; a fault leaves the entry marked as Making, so a context is not to
    // be built again after a throw.
    making_.pop_back();
    e.state = Entry::State::Made;
}

void BuildContext::ApplyFields(const Entry& e) {
    const std::string where = "object \"" + e.path + "\"";
    for (const auto& [className, values] : e.object->fields.items()) {
        for (const auto& [field, value] : values.items()) {
            const std::string at = where + ", field \"" + className + "." + field + "\"";
            const ClassInfo& cls = ComponentClass(className, at);
            Component* c = e.made->GetComponent(cls);
            if (!c) throw LayoutError(at + ": the object has no " + className);
            if (!cls.FindField(field)) throw LayoutError(at + ": " + className + " has no such field");
            try {
                WriteField(*c, field, value, &scene);
            } catch (const FieldError& error) {
                // Turned into a LayoutError with the full place in its text, so Rethrow adds the
                // file without naming the object twice.
                throw LayoutError(at + ": " + error.what());
            }
        }
    }
}

// The recipe runs once and its value is kept. A recipe that asks for its own slot while running
// meets the making flag and faults instead of recursing without end. The slot reference survives
// whatever the recipe publishes, as a map does not move its elements on insertion.
std::any& BuildContext::Resolve(const std::string& path, Slot& slot) {
    if (!slot.value.has_value() && slot.make) {
        if (slot.making) throw LayoutError("object \"" + path + "\": what it makes needs itself to be made");
        slot.making = true;
        std::any made = slot.make();
        slot.making = false;
        slot.value = std::move(made);
    }
    return slot.value;
}

void BuildContext::Link(std::function<void()> link) {
    // A link belongs to the entry being made; outside a build it is reported without a file.
    links_.push_back(PendingLink{making_.empty() ? linkOwner_ : making_.back(), std::move(link)});
}

void BuildContext::Build() {
    // Entries already made on request return at once.
    for (size_t i = 0; i < entries_.size(); ++i) Make(i);
    for (const Entry& e : entries_) {
        try {
            ApplyFields(e);
        } catch (const std::exception& error) {
            Rethrow(e, error);
        }
    }
    // A link may register another (a kind that finishes in two steps); those run after it.
    for (size_t i = 0; i < links_.size(); ++i) {
        // The function and its owner are copied out first, because a link that registers another
        // can make links_ reallocate while it runs. linkOwner_ passes the owner on to such a new
        // link.
        auto run = links_[i].run;
        const size_t owner = links_[i].entry;
        linkOwner_ = owner;
        try {
            run();
        } catch (const std::exception& error) {
            // An owner outside entries_ means the link was registered outside a build, so the
            // fault goes on unchanged.
            if (owner < entries_.size()) Rethrow(entries_[owner], error);
            throw;
        }
    }
    // Hidden last: a prefab or link may look things up below a root while the level is put together.
    for (const Entry& e : entries_)
        if (!e.object->active) e.made->SetActive(false);
}

}  // namespace game
