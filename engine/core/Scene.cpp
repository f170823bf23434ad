/*
 * Owns a scene's objects through objects_ and keeps raw pointers to them in rootOrder_, which
 * gives top-level objects their order. Lookups start from Roots() and walk down the tree. Adopt
 * and Release move ownership in and out, and RemoveDestroyed frees the objects marked freed_.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace lb {

Scene::Scene(Engine* engine, std::string name) : engine_(engine), name_(std::move(name)) {}

Scene::~Scene() {
    // Children before parents is not needed: transforms do not touch each other when freed.
    rootOrder_.clear();
    objects_.clear();
}

SceneObject* Scene::CreateObject(const std::string& name, SceneObject* parent) {
    auto obj = std::make_unique<SceneObject>(this, name);
    SceneObject* raw = obj.get();
    objects_.push_back(std::move(obj));
    // Listed before any parent is set. Roots() tests parent() itself, so an entry here does not by
    // itself make an object a root.
    rootOrder_.push_back(raw);
    ++engine_->structureVersion_;
    if (parent) raw->SetParent(parent, false);
    return raw;
}

std::vector<SceneObject*> Scene::Roots() const {
    std::vector<SceneObject*> out;
    for (SceneObject* o : rootOrder_)
        if (!o->parent()) out.push_back(o);
    return out;
}

static SceneObject* FindInTree(SceneObject* root, const std::string& name, bool activeOnly) {
    // An inactive object ends the search of its whole branch.
    if (activeOnly && !root->activeInHierarchy()) return nullptr;
    if (root->name == name) return root;
    for (SceneObject* c : root->children())
        if (SceneObject* f = FindInTree(c, name, activeOnly)) return f;
    return nullptr;
}

SceneObject* Scene::FindByPath(const std::string& path) const {
    std::string p = path;
    if (!p.empty() && p[0] == '/') p.erase(0, 1);
    size_t slash = p.find('/');
    std::string first = p.substr(0, slash);
    // "/A/B/C" gives first "A" and the rest "B/C". Roots may share a name, so a failed descent
    // moves on to the next match.
    for (SceneObject* root : Roots()) {
        if (root->name != first) continue;
        if (slash == std::string::npos) return root;
        if (SceneObject* f = root->FindChild(p.substr(slash + 1))) return f;
    }
    return nullptr;
}

SceneObject* Scene::Find(const std::string& nameOrPath) const {
    if (nameOrPath.find('/') != std::string::npos) {
        SceneObject* o = FindByPath(nameOrPath);
        return o && o->activeInHierarchy() ? o : nullptr;
    }
    for (SceneObject* root : Roots())
        if (SceneObject* f = FindInTree(root, nameOrPath, true)) return f;
    return nullptr;
}

void Scene::Adopt(std::unique_ptr<SceneObject> obj) {
    obj->scene_ = this;
    if (!obj->parent()) rootOrder_.push_back(obj.get());
    objects_.push_back(std::move(obj));
}

std::unique_ptr<SceneObject> Scene::Release(SceneObject* obj) {
    rootOrder_.erase(std::remove(rootOrder_.begin(), rootOrder_.end(), obj), rootOrder_.end());
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& p) { return p.get() == obj; });
    if (it == objects_.end()) return nullptr;
    // Move ownership out before the erase, which would otherwise free the object.
    auto owned = std::move(*it);
    objects_.erase(it);
    return owned;
}

void Scene::RemoveDestroyed() {
    ++engine_->structureVersion_;
    // Raw pointers go first: the test reads freed_ through them, and the sweep of objects_ frees
    // that memory.
    std::erase_if(rootOrder_, [](SceneObject* o) { return o->freed_; });
    std::erase_if(objects_, [](const auto& o) { return o->freed_; });
}

}  // namespace lb
