#include "game/scenes/LevelLayout.h"

#include <set>

#include "engine/core/JsonLimits.h"
#include "engine/core/Reflection.h"
#include "engine/navigation/Navigation.h"

namespace game {

namespace {

const std::set<std::string> kObjectKeys = {"prefab", "name",   "parent",     "position", "rotation",
                                           "scale",  "active", "parameters", "components", "fields"};

std::string Entry(size_t index, const Json& j) {
    std::string s = "object " + std::to_string(index);
    if (j.is_object() && j.contains("name") && j["name"].is_string()) s += " (\"" + j["name"].get<std::string>() + "\")";
    return s;
}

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
        const Json& f = j["fields"];
        if (!f.is_object()) throw LayoutError(where + ", key \"fields\": expected {\"Class\": {\"field\": value}}");
        for (const auto& [cls, values] : f.items())
            if (!values.is_object())
                throw LayoutError(where + ", fields of \"" + cls + "\": expected an object of field values");
        o.fields = f;
    }
    return o;
}

const ClassInfo& ComponentClass(const std::string& name, const std::string& where) {
    const ClassInfo* cls = ClassRegistry::Find(name);
    if (!cls) throw LayoutError(where + ": there is no component class \"" + name + "\"");
    return *cls;
}

// Makes the objects in file order; a parent must exist before its children.
void CreateObjects(Scene& scene, const LevelLayout& layout, const PrefabRegistry& registry,
                   std::vector<SceneObject*>& made) {
    std::set<std::string> paths;
    for (const LayoutObject& o : layout.objects) {
        const std::string path = o.Path();
        const std::string where = "object \"" + path + "\"";
        if (!paths.insert(path).second || scene.FindByPath(path))
            throw LayoutError(where + ": a second object with this path (references could not tell them apart)");
        SceneObject* parent = nullptr;
        if (!o.parent.empty()) {
            parent = scene.FindByPath(o.parent);
            if (!parent)
                throw LayoutError(where + ", field \"parent\": no object \"" + o.parent +
                                  "\" in the scene (a parent comes before its children)");
        }
        const PrefabBuilder* builder = registry.Find(o.prefab);
        if (!builder) throw LayoutError(where + ", field \"prefab\": unknown prefab kind \"" + o.prefab + "\"");

        PrefabArgs args(scene, o.prefab, o.name, path, parent, o.position, o.rotation, o.scale, o.params);
        SceneObject* obj = nullptr;
        try {
            obj = (*builder)(args);
        } catch (const LayoutError&) {
            throw;
        } catch (const std::exception& e) {
            throw LayoutError(where + " (" + o.prefab + "): " + e.what());
        }
        args.CheckAllRead();
        if (!obj || obj->Path() != path)
            throw LayoutError(where + " (" + o.prefab + "): the prefab did not make an object at this path");

        for (const std::string& name : o.components) {
            const std::string at = where + ", field \"components\"";
            const ClassInfo& cls = ComponentClass(name, at);
            if (!cls.addTo) throw LayoutError(at + ": \"" + name + "\" cannot be added from data");
            cls.addTo(*obj);
        }
        made.push_back(obj);
    }
}

// Field values go in once every object exists, so references may point forwards in the file.
void ApplyFields(Scene& scene, const LevelLayout& layout, const std::vector<SceneObject*>& made) {
    for (size_t i = 0; i < layout.objects.size(); ++i) {
        const LayoutObject& o = layout.objects[i];
        SceneObject* obj = made[i];
        for (const auto& [className, values] : o.fields.items()) {
            const std::string where = "object \"" + o.Path() + "\"";
            for (const auto& [field, value] : values.items()) {
                const std::string at = where + ", field \"" + className + "." + field + "\"";
                const ClassInfo& cls = ComponentClass(className, at);
                Component* c = obj->GetComponent(cls);
                if (!c) throw LayoutError(at + ": the object has no " + className);
                if (!cls.FindField(field)) throw LayoutError(at + ": " + className + " has no such field");
                try {
                    WriteField(*c, field, value, &scene);
                } catch (const FieldError& e) {
                    throw LayoutError(at + ": " + e.what());
                }
            }
        }
    }
    // Hidden last: a prefab may look things up below its root while it is being made.
    for (size_t i = 0; i < layout.objects.size(); ++i)
        if (!layout.objects[i].active) made[i]->SetActive(false);
}

}  // namespace

LevelLayout LevelLayout::FromJson(const Json& j) {
    if (!j.is_object()) throw LayoutError("a layout is an object with \"name\" and \"objects\"");
    for (const auto& [key, v] : j.items())
        if (key != "name" && key != "objects") throw LayoutError("unknown key \"" + key + "\" at the top of the layout");
    LevelLayout layout;
    ReadKey(j, "name", layout.name, "the layout");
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

void LevelLayout::Build(Scene& scene, const PrefabRegistry& registry) const {
    std::vector<SceneObject*> made;
    CreateObjects(scene, *this, registry, made);
    ApplyFields(scene, *this, made);
}

std::vector<const LayoutObject*> LevelLayout::OfKind(const std::string& prefab) const {
    std::vector<const LayoutObject*> out;
    for (const auto& o : objects)
        if (o.prefab == prefab) out.push_back(&o);
    return out;
}

const LayoutObject* LevelLayout::FindByPath(const std::string& path) const {
    for (const auto& o : objects)
        if (o.Path() == path) return &o;
    return nullptr;
}

bool LoadLayoutInto(Scene& scene, const std::string& file, LevelLayout* loaded) {
    Engine& engine = scene.engine();
    const std::string where = "Level layout \"" + file + "\" of scene \"" + scene.name() + "\": ";
    try {
        std::optional<std::string> text = engine.assets().ReadText(file);
        if (!text) throw LayoutError("the file is missing from the packaged content");
        LevelLayout layout = LevelLayout::Parse(*text);
        layout.Build(scene);
        if (loaded) *loaded = std::move(layout);
        return true;
    } catch (const std::exception& e) {
        engine.log().Error(where + e.what());
    }
    // Nothing of a half-built level may run: every object made so far goes.
    for (SceneObject* root : scene.Roots()) engine.Destroy(root);
    return false;
}

void RegisterLayoutScene(Engine& engine, const std::string& sceneName, const std::string& file,
                         std::function<void(Scene&, const LevelLayout&)> finish) {
    engine.RegisterScene(sceneName, [file, finish](Scene& scene) {
        LevelLayout layout;
        if (LoadLayoutInto(scene, file, &layout)) {
            // The navigation mesh bakes once the scene has loaded, but only when the navigation
            // system is there; a level bakes even before anything walks on it.
            NavMeshWorld::Of(scene.engine());
            if (finish) finish(scene, layout);
            return;
        }
        Engine& e = scene.engine();
        if (scene.name() != kFallbackSceneName && e.HasScene(kFallbackSceneName)) {
            e.log().Warning("Loading \"" + std::string(kFallbackSceneName) + "\" instead of \"" + scene.name() + "\"");
            e.LoadScene(kFallbackSceneName);
        }
    });
}

}  // namespace game
