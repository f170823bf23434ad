/*
 * Builds a dressed tree and a garland from coloured primitives and registers both as layout kinds.
 * A layout entry reaches a builder through Decoration, which reads and checks its one size and
 * applies the entry's rotation afterwards; code can also call the builders directly, without that
 * check. The parts hang under an unscaled root, so their sizes and positions are in the root's own
 * units.
 */
#include "game/prefabs/DecorationPrefabs.h"

#include <cmath>
#include <cstdio>

#include "engine/render/Render.h"
#include "game/prefabs/PrefabRegistry.h"

namespace game {

namespace {

// The colour index is taken modulo 4 in both builders, so a change in the number of colours has to
// be made there too.
constexpr Color kBaubles[] = {{0.85f, 0.1f, 0.12f, 1}, {0.85f, 0.6f, 0.12f, 1}, {0.2f, 0.35f, 0.9f, 1}, {0.9f, 0.9f, 0.95f, 1}};

SceneObject* Shape(Scene& s, SceneObject* parent, const std::string& name, PrimitiveType primitive, Vector3 local,
                   Vector3 size, Color color, bool glows = false) {
    SceneObject* o = s.CreateObject(name, parent);
    o->transform().SetLocalPosition(local);
    o->transform().SetLocalScale(size);
    auto* r = o->AddComponent<MeshRenderer>();
    r->primitive = primitive;
    r->material.color = color;
    r->castShadows = !glows;
    // Lit from inside: the lamps and the star read in a dark room.
    if (glows) r->material.shader = "Unlit/Color";
    return o;
}

SceneObject* Root(Scene& s, const std::string& name, SceneObject* parent, Vector3 position) {
    SceneObject* root = s.CreateObject(name, parent);
    root->transform().SetLocalPosition(position);
    return root;
}

// One decoration of a single size: `parameter` between `low` and `high`, built by `build` and
// turned by the entry's rotation.
using DecorationBuilder = SceneObject* (*)(Scene&, const std::string&, SceneObject*, Vector3, float);
SceneObject* Decoration(PrefabArgs& a, const char* parameter, float fallback, float low, float high, DecorationBuilder build) {
    const float size = a.Number(parameter, fallback);
    // Written as a negated test so that a NaN is refused as well. Both limits are excluded: a tree
    // of exactly 0.3 or 6 fails.
    if (!(size > low && size < high)) {
        char why[64];
        std::snprintf(why, sizeof why, "must be more than %g and less than %g", low, high);
        a.Fail(parameter, why);
    }
    SceneObject* o = build(a.scene, a.name, a.parent, a.position, size);
    // The builders take a position but no rotation, so the turn is set on the finished root and
    // carries all the parts along.
    o->transform().SetLocalEulerAngles(a.rotation);
    return o;
}

// "ChristmasTree": `height` 1.8.
SceneObject* ChristmasTreePrefab(PrefabArgs& a) { return Decoration(a, "height", 1.8f, 0.3f, 6, BuildChristmasTree); }

// "Garland": `length` 3.
SceneObject* GarlandPrefab(PrefabArgs& a) { return Decoration(a, "length", 3, 0.2f, 30, BuildGarland); }

}  // namespace

SceneObject* BuildChristmasTree(Scene& s, const std::string& name, SceneObject* parent, Vector3 position, float height) {
    SceneObject* tree = Root(s, name, parent, position);
    const float h = height;
    Shape(s, tree, "Trunk", PrimitiveType::Cylinder, {0, h * 0.06f, 0}, {h * 0.09f, h * 0.06f, h * 0.09f}, {0.3f, 0.18f, 0.1f, 1});
    const Color green{0.08f, 0.32f, 0.14f, 1};
    constexpr int kTiers = 4;
    for (int i = 0; i < kTiers; ++i) {
        // k runs 0, 0.25, 0.5, 0.75 and never reaches 1, so the top tier keeps some width. For a
        // height of 1.8 the radii are about 0.65, 0.53, 0.41 and 0.28, at heights 0.36, 0.70, 1.04
        // and 1.39.
        const float k = static_cast<float>(i) / kTiers;
        const float radius = h * (0.36f - 0.27f * k);
        const float y = h * (0.2f + 0.19f * static_cast<float>(i));
        Shape(s, tree, "Tier" + std::to_string(i), PrimitiveType::Cylinder, {0, y, 0}, {radius * 2, h * 0.09f, radius * 2}, green);
        // baubles round the rim of each tier
        for (int j = 0; j < 5; ++j) {
            // 1.2566371 is a fifth of a full turn in radians, which spaces the five baubles
            // evenly. The extra 0.6 per tier keeps them from hanging in straight columns.
            const float turn = 1.2566371f * static_cast<float>(j) + 0.6f * static_cast<float>(i);
            Shape(s, tree, "Bauble" + std::to_string(i) + std::to_string(j), PrimitiveType::Sphere,
                  {std::cos(turn) * radius, y - h * 0.05f, std::sin(turn) * radius}, Vector3::One() * (h * 0.045f),
                  kBaubles[(i + j) % 4], true);
        }
    }
    Shape(s, tree, "Star", PrimitiveType::Sphere, {0, h * 0.9f, 0}, Vector3::One() * (h * 0.07f), {1, 0.85f, 0.3f, 1}, true);
    return tree;
}

SceneObject* BuildGarland(Scene& s, const std::string& name, SceneObject* parent, Vector3 position, float length) {
    SceneObject* garland = Root(s, name, parent, position);
    // Counts the gaps, not the lamps: the loop below includes both ends. A length of 3 gives 12
    // gaps and 13 lamps; 0.5 would give 2, so the minimum of 3 applies and 4 lamps hang.
    const int lamps = std::max(3, static_cast<int>(length / 0.25f));
    for (int i = 0; i <= lamps; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(lamps);  // 0..1 along
        // A parabola that is 0 at both ends and 0.25 in the middle, whatever the length. At a
        // quarter of the way 2u - 1 is -0.5, which gives a sag of 0.1875.
        const float sag = 0.25f * (1 - std::pow(2 * u - 1, 2.0f));
        Shape(s, garland, "Lamp" + std::to_string(i), PrimitiveType::Sphere, {(u - 0.5f) * length, -sag, 0},
              Vector3::One() * 0.06f, kBaubles[i % 4], true);
    }
    return garland;
}

void RegisterDecorationPrefabs(PrefabRegistry& r) {
    r.Register("ChristmasTree", ChristmasTreePrefab);
    r.Register("Garland", GarlandPrefab);
}

}  // namespace game
