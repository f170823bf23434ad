#pragma once
// One build of a scene from its layout files. Nothing of it outlives the build: a second load of
// the same scene starts from a new context.
//
// The build runs in three passes over every entry of every file:
//   1. make the objects, file by file and entry by entry. A builder that needs another object
//      while it builds (the clown needs the player it chases) asks the context for it, and an
//      entry not made yet is made at that moment, so the order of entries never matters;
//   2. set the described fields of every entry (references may point anywhere in the scene);
//   3. run the links builders registered: closures that tie their object to others (the doors
//      to the clown, a kill volume to the death sequence) once everything exists.
// Builders share what they made through the context: a builder publishes the handles of its
// object under the object's path, or a recipe that makes them when first asked for (the
// death sequence is built once, by whoever needs it first). Objects the game finds by name
// ("LevelManager", "Player", "Clown") are found the same way.
#include <any>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include "game/framework/GameTypes.h"
#include "game/prefabs/PrefabRegistry.h"
#include "game/scenes/LevelLayout.h"

namespace game {

// A layout fault with the file it was found in.
struct SceneLayoutError : LayoutError {
    SceneLayoutError(std::string file_, const std::string& message) : LayoutError(message), file(std::move(file_)) {}
    std::string file;
};

class BuildContext {
public:
    BuildContext(Scene& scene, const PrefabRegistry& registry = PrefabRegistry::Default());
    BuildContext(const BuildContext&) = delete;
    BuildContext& operator=(const BuildContext&) = delete;

    Scene& scene;

    // Adds the entries of one file; they come after those of the files added before. Throws for
    // a path that an earlier entry of any file already has.
    void AddFile(const std::string& file, const LevelLayout& layout);
    // Makes, sets and links every entry. Throws SceneLayoutError naming the file, the object and
    // the field or parameter; what was made stays in the scene for the caller to drop.
    void Build();

    // For builders and links.
    // The object at `path`: made now when an entry not yet made has this path or holds the
    // object below it; nullptr when the scene has neither. An entry that needs itself is a fault.
    SceneObject* Require(const std::string& path);
    // The path of the entry with this name (the names the game fixes), or empty.
    std::string EntryNamed(const std::string& name) const;

    // Handles of the object at `path`, for other kinds' builders and links.
    template <class T>
    void Publish(const std::string& path, T value) {
        Slot& s = slots_[{path, typeid(T)}];
        s.value = std::move(value);
    }
    // Handles made by `make` the first time someone asks for them.
    template <class T>
    void Provide(const std::string& path, std::function<T()> make) {
        slots_[{path, typeid(T)}].make = [make = std::move(make)]() -> std::any { return make(); };
    }
    // The handles of type T published for `path` (making its entry first if need be), or nullptr.
    template <class T>
    T* Find(const std::string& path) {
        if (path.empty()) return nullptr;
        Require(path);
        auto it = slots_.find({path, typeid(T)});
        if (it == slots_.end()) return nullptr;
        return std::any_cast<T>(&Resolve(path, it->second));
    }
    // One value shared by every entry of the build under `key`, made by `make` the first time.
    template <class T>
    T& Shared(const std::string& key, const std::function<T()>& make) {
        Slot& s = slots_[{"#" + key, typeid(T)}];
        if (!s.value.has_value()) s.value = make();
        return *std::any_cast<T>(&s.value);
    }

    // Runs once every object of every file exists and has its fields. Registered by the entry
    // being made, whose file and path a fault of the link is reported with.
    void Link(std::function<void()> link);

private:
    struct Entry {
        std::string file;
        const LayoutObject* object;
        std::string path;
        enum class State { Waiting, Making, Made } state = State::Waiting;
        SceneObject* made = nullptr;
    };
    struct Slot {
        std::function<std::any()> make;
        std::any value;
        bool making = false;
    };
    struct PendingLink {
        size_t entry;
        std::function<void()> run;
    };

    void Make(size_t index);
    void ApplyFields(const Entry& e);
    std::any& Resolve(const std::string& path, Slot& slot);
    [[noreturn]] void Rethrow(const Entry& e, const std::exception& error) const;

    const PrefabRegistry& registry_;
    std::deque<LevelLayout> layouts_;  // kept for the entries that point into them
    std::vector<Entry> entries_;
    std::map<std::string, size_t> byPath_;
    std::map<std::pair<std::string, std::type_index>, Slot> slots_;
    std::vector<PendingLink> links_;
    std::vector<size_t> making_;  // the entries being made, innermost last
    size_t linkOwner_ = static_cast<size_t>(-1);  // the entry whose link runs
};

}  // namespace game
