#pragma once
// The kinds of object a level layout can place. Each kind registers a builder that makes the
// object (and whatever it needs below it) from the layout entry: its name, parent, transform and
// the kind's own parameters. Builders read their parameters through PrefabArgs, which checks the
// type of each value and, at the end, that no parameter was left unread (a misspelt one).
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "game/framework/GameTypes.h"

namespace game {

// A layout that cannot be built; the message names the object and the field or parameter.
struct LayoutError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class BuildContext;

// What one layout entry asks of its prefab, and the build it is part of (the other objects of
// the scene and the links that run once all of them exist).
class PrefabArgs {
public:
    PrefabArgs(BuildContext& context, std::string kind, std::string name, std::string path, SceneObject* parent, Vector3 position,
               Vector3 rotation, Vector3 scale, const Json& params);

    BuildContext& context;
    Scene& scene;
    const std::string kind, name, path;
    SceneObject* parent;
    Vector3 position, rotation, scale;

    bool Has(const std::string& key) const;
    // Each reader throws LayoutError naming the parameter when the value has the wrong type, and
    // falls back to `fallback` when the parameter is absent.
    float Number(const std::string& key, float fallback);
    int Whole(const std::string& key, int fallback);
    bool Flag(const std::string& key, bool fallback);
    std::string Text(const std::string& key, const std::string& fallback);
    Vector3 Vector(const std::string& key, Vector3 fallback);
    // A list of [x, y, z]; empty when absent.
    std::vector<Vector3> Vectors(const std::string& key);
    Vector2 Pair(const std::string& key, Vector2 fallback);
    Color Colour(const std::string& key, Color fallback);
    // The raw value (an empty JSON value when absent); marks the parameter as read.
    const Json& Raw(const std::string& key);
    // A required text: absent or empty is an error.
    std::string RequiredText(const std::string& key);

    // Throws for the first parameter no reader asked for.
    void CheckAllRead() const;
    // Creates the prefab's root object with the entry's name, parent and transform.
    SceneObject* MakeRoot() const;
    [[noreturn]] void Fail(const std::string& key, const std::string& what) const;

private:
    const Json& params_;
    std::vector<std::string> read_;
};

using PrefabBuilder = std::function<SceneObject*(PrefabArgs&)>;

class PrefabRegistry {
public:
    // The game's registry with every kind it ships (buildings, markers, the player, items, doors, hiding places, the level manager and introduction).
    static PrefabRegistry& Default();

    // A second registration of a kind replaces the first.
    void Register(const std::string& kind, PrefabBuilder builder);
    const PrefabBuilder* Find(const std::string& kind) const;
    std::vector<std::string> Kinds() const;

private:
    std::map<std::string, PrefabBuilder> builders_;
};

}  // namespace game
