#pragma once
// Level layouts: a JSON file in content/levels/ lists the objects of a scene by prefab kind, with
// name, parent, transform, the kind's parameters, components to add and field values set by name
// through the components' described fields (references written as object paths in the scene).
// docs/levels.md describes the format.
//
// Building checks everything: an unknown prefab kind, parent, component class, field or
// parameter, a value of the wrong type and a reference to an object that is not there (or lacks
// the component the field wants) each stop the build with a message naming the object and the
// field. A layout scene that fails this way is emptied and the game goes to the fallback scene.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/framework/GameTypes.h"
#include "game/prefabs/PrefabRegistry.h"

namespace game {

// Where a layout scene that cannot be built sends the player, when the game has it.
inline constexpr const char* kFallbackSceneName = "LoadingMainMenu";

// Sends the player from a scene that cannot be played to the fallback scene, when the game has it.
void FallBack(Scene& scene);

struct LayoutObject {
    std::string prefab;
    std::string name;
    std::string parent;  // path of an object of the scene (made by a layout entry or a prefab); empty: a root
    Vector3 position{};  // in the parent's space
    Vector3 rotation{};  // Euler angles in degrees
    Vector3 scale{1, 1, 1};
    bool active = true;
    Json params = Json::object();  // the prefab kind's own parameters
    std::vector<std::string> components;  // described classes added to the object after its prefab
    Json fields = Json::object();  // {"Class": {"field": value}}, applied once every object exists

    std::string Path() const { return parent.empty() ? name : parent + "/" + name; }
    bool operator==(const LayoutObject&) const = default;
};

class LevelLayout {
public:
    std::string name;
    std::vector<LayoutObject> objects;

    // Throws LayoutError for text that is not a layout, naming the entry and the key.
    static LevelLayout FromJson(const Json& j);
    static LevelLayout Parse(const std::string& text);
    Json ToJson() const;

    // Builds every object into `scene` as a level of this one file; throws LayoutError on the
    // first fault. Objects already made are left for the caller to drop.
    void Build(Scene& scene, const PrefabRegistry& registry = PrefabRegistry::Default()) const;

    // The entries of one prefab kind (e.g. every "Marker").
    std::vector<const LayoutObject*> OfKind(const std::string& prefab) const;
    const LayoutObject* FindByPath(const std::string& path) const;

    bool operator==(const LevelLayout&) const = default;
};

// Reads, parses and builds packaged layout files into `scene` as one level: the objects of all
// files first (file order, then entry order), then their fields, then the links (see
// BuildContext), so references cross files. On any fault it logs one error naming the file, the
// object and the field, drops what it built and returns false.
bool LoadLayoutsInto(Scene& scene, const std::vector<std::string>& files, std::vector<LevelLayout>* loaded = nullptr);
bool LoadLayoutInto(Scene& scene, const std::string& file, LevelLayout* loaded = nullptr);

// The layout files a scene list names (`{"layouts": ["ground.json", ...]}`, each file named from
// the list's folder), in order. Throws LayoutError for a list that cannot be read.
std::vector<std::string> ReadSceneList(Engine& engine, const std::string& listFile);
std::vector<std::string> ParseSceneList(const std::string& text, const std::string& listFile);

// Registers a scene built from layout files, or from the files a scene list names (read when the
// scene loads). When the build fails the scene stays empty and, unless it is the fallback itself,
// the fallback scene is loaded next frame if the game has one.
void RegisterLayoutScene(Engine& engine, const std::string& sceneName, const std::vector<std::string>& files);
void RegisterListedScene(Engine& engine, const std::string& sceneName, const std::string& listFile);

}  // namespace game
