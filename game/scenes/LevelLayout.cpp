/*
 * Turns JSON layout files into scenes. A listed scene first has its list read into file paths;
 * LoadLayoutsInto then parses each file, adds it to one shared BuildContext and builds them all
 * together. Parsing is strict and throws LayoutError with the place of the mistake. The loading
 * functions catch such errors, log them and clear the scene, after which FallBack asks for the
 * fallback scene if there is one. ToJson writes a layout back in the form that FromJson reads.
 */
#include "game/scenes/LevelLayout.h"

#include <set>

#include "engine/core/JsonLimits.h"
#include "engine/core/Reflection.h"
#include "engine/navigation/Navigation.h"
#include "game/prefabs/BuildContext.h"

namespace game {

namespace {

// A key missing here is refused on reading, so a new one has to be added to this set, to
// ObjectFromJson and to ToJson.
const std::set<std::string> kObjectKeys = {"prefab", "name",   "parent",     "position", "rotation",
                                           "scale",  "active", "parameters", "components", "fields"};

// Names an entry for error messages, such as: object 3 ("Door"), counting from 0. It runs before
// the entry is known to be an object, so it has to accept any JSON value.
std::string Entry(size_t index, const Json& j) {
    std::string s = "object " + std::to_string(index);
    if (j.is_object() && j.contains("name") && j["name"].is_string()) s += " (\"" + j["name"].get<std::string>() + "\")";
    return s;
}

// Reads an optional key: when it is absent, out keeps the value it had, which is how defaults
// survive. A value of the wrong form is reported again as a LayoutError that names the entry and
// the key.
template <class T>
void ReadKey(const Json& j, const char* key, T& out, const std::string& where) {
    if (!j.contains(key)) return;
    try {
        detail::Codec<T>::Write(out, j.at(key), nullptr);
    } catch (const FieldError& e) {
        throw LayoutError(where + ", key \"" + key + "\": " + e.what());
    }
}

LayoutObject ObjectFromJson(size_t index, const Json& j) {
    const std::string where = Entry(index, j);
    if (!j.is_object()) throw LayoutError(where + ": expected an object");
    // Without this check a misspelt key such as "postion" would be ignored and the object would
    // quietly keep its default position.
    for (const auto& [key, v] : j.items())
        if (!kObjectKeys.count(key)) throw LayoutError(where + ": unknown key \"" + key + "\"");
    LayoutObject o;
    ReadKey(j, "prefab", o.prefab, where);
    ReadKey(j, "name", o.name, where);
    if (o.prefab.empty()) throw LayoutError(where + ": needs a \"prefab\" kind");
    if (o.name.empty()) throw LayoutError(where + ": needs a \"name\"");
    if (o.name.find('/') != std::string::npos) throw LayoutError(where + ": a name cannot hold '/'");
    ReadKey(j, "parent", o.parent, where);
    ReadKey(j, "position", o.position, where);
    ReadKey(j, "rotation", o.rotation, where);
    ReadKey(j, "scale", o.scale, where);
    ReadKey(j, "active", o.active, where);
    ReadKey(j, "components", o.components, where);
    if (j.contains("parameters")) {
        if (!j["parameters"].is_object()) throw LayoutError(where + ", key \"parameters\": expected an object");
        o.params = j["parameters"];
    }
    if (j.contains("fields")) {
        // Only the shape is checked here, an object of values per class; class and field names are
        // not compared with anything at this point.
        const Json& f = j["fields"];
        if (!f.is_object()) throw LayoutError(where + ", key \"fields\": expected {\"Class\": {\"field\": value}}");
        for (const auto& [cls, values] : f.items())
            if (!values.is_object())
                throw LayoutError(where + ", fields of \"" + cls + "\": expected an object of field values");
        o.fields = f;
    }
    return o;
}

}  // namespace

LevelLayout LevelLayout::FromJson(const Json& j) {
    if (!j.is_object()) throw LayoutError("a layout is an object with \"name\" and \"objects\"");
    for (const auto& [key, v] : j.items())
        if (key != "name" && key != "objects") throw LayoutError("unknown key \"" + key + "\" at the top of the layout");
    LevelLayout layout;
    ReadKey(j, "name", layout.name, "the layout");
    // The presence test has to come first, because a const Json must not be indexed with a key it
    // lacks.
    if (!j.contains("objects") || !j["objects"].is_array()) throw LayoutError("the layout needs a list \"objects\"");
    const Json& list = j["objects"];
    for (size_t i = 0; i < list.size(); ++i) layout.objects.push_back(ObjectFromJson(i, list[i]));
    return layout;
}

LevelLayout LevelLayout::Parse(const std::string& text) {
    std::string why;
    std::optional<Json> j = ParseJsonText(text, why);
    if (!j) throw LayoutError(why);
    return FromJson(*j);
}

// Values equal to the defaults are left out to keep the text short. The defaults compared here
// must agree with those of LayoutObject, or a layout would change when it is read back.
Json LevelLayout::ToJson() const {
    Json list = Json::array();
    for (const LayoutObject& o : objects) {
        Json e = {{"prefab", o.prefab}, {"name", o.name}};
        if (!o.parent.empty()) e["parent"] = o.parent;
        if (o.position != Vector3{}) e["position"] = detail::Codec<Vector3>::Read(o.position);
        if (o.rotation != Vector3{}) e["rotation"] = detail::Codec<Vector3>::Read(o.rotation);
        if (o.scale != Vector3{1, 1, 1}) e["scale"] = detail::Codec<Vector3>::Read(o.scale);
        if (!o.active) e["active"] = false;
        if (!o.params.empty()) e["parameters"] = o.params;
        if (!o.components.empty()) e["components"] = o.components;
        if (!o.fields.empty()) e["fields"] = o.fields;
        list.push_back(std::move(e));
    }
    return {{"name", name}, {"objects", std::move(list)}};
}

// Catches nothing, so a build error reaches the caller, unlike in LoadLayoutsInto.
void LevelLayout::Build(Scene& scene, const PrefabRegistry& registry) const {
    BuildContext context(scene, registry);
    context.AddFile(name, *this);
    context.Build();
}

// The pointers refer into objects and hold only while the layout lives and its list is unchanged.
std::vector<const LayoutObject*> LevelLayout::OfKind(const std::string& prefab) const {
    std::vector<const LayoutObject*> out;
    for (const auto& o : objects)
        if (o.prefab == prefab) out.push_back(&o);
    return out;
}

// Returns the first match, or null if no object has that path.
const LayoutObject* LevelLayout::FindByPath(const std::string& path) const {
    for (const auto& o : objects)
        if (o.Path() == path) return &o;
    return nullptr;
}

bool LoadLayoutsInto(Scene& scene, const std::vector<std::string>& files, std::vector<LevelLayout>* loaded) {
    Engine& engine = scene.engine();
    // Declared outside the try so that the handlers can name the file being read when the error
    // came.
    std::string file = files.empty() ? "" : files.front();
    try {
        if (files.empty()) throw LayoutError("the scene lists no layout file");
        BuildContext context(scene);
        std::vector<LevelLayout> layouts;
        for (const std::string& f : files) {
            file = f;
            std::optional<std::string> text = engine.assets().ReadText(f);
            if (!text) throw LayoutError("the file is missing from the packaged content");
            layouts.push_back(LevelLayout::Parse(*text));
            context.AddFile(f, layouts.back());
        }
        context.Build();
        // Handed over only after the build has succeeded; on failure the caller's list is left as
        // it was.
        if (loaded) *loaded = std::move(layouts);
        return true;
    } catch (const SceneLayoutError& e) {
        // Building starts after all files are read, when the local file variable names just the
        // last one, so this error brings the name of its own file.
        engine.log().Error("Level layout \"" + e.file + "\" of scene \"" + scene.name() + "\": " + e.what());
    } catch (const std::exception& e) {
        engine.log().Error("Level layout \"" + file + "\" of scene \"" + scene.name() + "\": " + e.what());
    }
    // Nothing of a half-built level may run: every object made so far goes.
    for (SceneObject* root : scene.Roots()) engine.Destroy(root);
    return false;
}

bool LoadLayoutInto(Scene& scene, const std::string& file, LevelLayout* loaded) {
    std::vector<LevelLayout> layouts;
    if (!LoadLayoutsInto(scene, {file}, &layouts)) return false;
    if (loaded) *loaded = std::move(layouts.front());
    return true;
}

std::vector<std::string> ParseSceneList(const std::string& text, const std::string& listFile) {
    Json j;
    try {
        j = Json::parse(text);
    } catch (const Json::exception& e) {
        throw LayoutError(std::string("not valid JSON: ") + e.what());
    }
    if (!j.is_object() || !j.contains("layouts") || !j["layouts"].is_array())
        throw LayoutError("a scene list is an object with a list \"layouts\" of layout files");
    for (const auto& [key, v] : j.items())
        if (key != "layouts") throw LayoutError("unknown key \"" + key + "\" in the scene list");
    // Files are named from the list's own folder.
    const size_t slash = listFile.rfind('/');
    // Keeps the slash: "levels/house/scene.json" gives "levels/house/", so the entry "core.json"
    // becomes "levels/house/core.json". A list without a folder adds nothing in front.
    const std::string folder = slash == std::string::npos ? "" : listFile.substr(0, slash + 1);
    std::vector<std::string> files;
    for (const Json& f : j["layouts"]) {
        if (!f.is_string() || f.get<std::string>().empty()) throw LayoutError("\"layouts\": expected file names");
        files.push_back(folder + f.get<std::string>());
    }
    if (files.empty()) throw LayoutError("\"layouts\" lists no file");
    return files;
}

std::vector<std::string> ReadSceneList(Engine& engine, const std::string& listFile) {
    std::optional<std::string> text = engine.assets().ReadText(listFile);
    if (!text) throw LayoutError("the file is missing from the packaged content");
    return ParseSceneList(*text, listFile);
}

void FallBack(Scene& scene) {
    Engine& e = scene.engine();
    // The name test stops a broken fallback scene from loading itself over and over. If no
    // fallback is registered, the failed scene simply stays empty.
    if (scene.name() != kFallbackSceneName && e.HasScene(kFallbackSceneName)) {
        e.log().Warning("Loading \"" + std::string(kFallbackSceneName) + "\" instead of \"" + scene.name() + "\"");
        e.LoadScene(kFallbackSceneName);
    }
}

namespace {

void LoadOrFallBack(Scene& scene, const std::vector<std::string>& files) {
    if (!LoadLayoutsInto(scene, files)) return FallBack(scene);
    // The navigation mesh bakes once the scene has loaded, but only when the navigation system
    // is there; a level bakes even before anything walks on it.
    NavMeshWorld::Of(scene.engine());
}

}  // namespace

void RegisterLayoutScene(Engine& engine, const std::string& sceneName, const std::vector<std::string>& files) {
    // The file list is copied into the builder, which runs long after this call has returned.
    engine.RegisterScene(sceneName, [files](Scene& scene) { LoadOrFallBack(scene, files); });
}

void RegisterListedScene(Engine& engine, const std::string& sceneName, const std::string& listFile) {
    // The list is read each time the scene is built, not at registration, so a missing or broken
    // list shows up only when the scene loads.
    engine.RegisterScene(sceneName, [listFile](Scene& scene) {
        std::vector<std::string> files;
        try {
            files = ReadSceneList(scene.engine(), listFile);
        } catch (const std::exception& e) {
            scene.engine().log().Error("Scene list \"" + listFile + "\" of scene \"" + scene.name() + "\": " + e.what());
            // An unreadable list is a scene that cannot be built, like a broken layout.
            return FallBack(scene);
        }
        LoadOrFallBack(scene, files);
    });
}

}  // namespace game
