#pragma once
// A loaded scene: it owns its scene objects. Lookups by name and tag see active objects only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ClassInfo.h"

namespace lb {

class Engine;
class SceneObject;

class Scene : public ObjectResolver {
public:
    Scene(Engine* engine, std::string name);
    ~Scene() override;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Engine& engine() const { return *engine_; }
    // While a scene is being built no object gets its notifications; they run once it is complete.
    bool building() const { return building_; }

    SceneObject* CreateObject(const std::string& name, SceneObject* parent = nullptr);
    std::vector<SceneObject*> Roots() const;
    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }

    // Active object by name, or by path "A/B/C" from a root; none when nothing matches.
    SceneObject* Find(const std::string& nameOrPath) const;
    // Any object by path from a root, inactive ones included (layout data, tests).
    SceneObject* FindByPath(const std::string& path) const;
    SceneObject* ResolveObject(const std::string& path) const override { return FindByPath(path); }

private:
    friend class Engine;
    friend class SceneObject;
    void Adopt(std::unique_ptr<SceneObject> obj);
    std::unique_ptr<SceneObject> Release(SceneObject* obj);
    void RemoveDestroyed();

    Engine* engine_;
    std::string name_;
    bool building_ = false;
    std::vector<std::unique_ptr<SceneObject>> objects_;  // creation order
    std::vector<SceneObject*> rootOrder_;
};

using SceneBuilder = std::function<void(Scene&)>;

// Progress of a background scene load.
struct AsyncOperation {
    std::string sceneName;
    float progress = 0.0f;
    bool isDone = false;
    bool allowSceneActivation = true;
};

}  // namespace lb
