/*
 * Fills a clown's skin and weapon components from the model it is given. MeshesOf gathers the
 * renderers, and DressClown derives two further materials from each one's current material, then
 * builds a set of box weapons under each hand. The model's colours must therefore be final before
 * DressClown runs.
 */
#include "game/prefabs/ClownCosmeticsPrefab.h"

#include "game/prefabs/PrefabParts.h"
#include "game/ui/SkinClown.h"
#include "game/ui/WeaponClown.h"

namespace game {

namespace {

// A mime's costume: light parts turn white, dark ones black.
Material Pantomime(const Material& own) {
    Material m = own;
    // Weighted brightness, with green counting most: {0.25, 0.15, 0.08} gives about 0.17 and turns
    // black.
    const float light = 0.3f * own.color.r + 0.59f * own.color.g + 0.11f * own.color.b;
    m.color = light > 0.5f ? Color{0.97f, 0.97f, 0.97f, 1} : Color{0.06f, 0.06f, 0.07f, 1};
    return m;
}

Material Ghost(const Material& own) {
    Material m = own;
    m.color = {0.82f, 0.88f, 1.0f, 0.55f};
    return m;
}

struct WeaponShape {
    const char* name;
    Vector3 handle;
    Vector3 head;  // none when zero
    Color colour;
};
// Weapon item ids 0 to 3, in order.
constexpr WeaponShape kWeapons[kClownWeapons] = {
    {"ClownKnife", {0.03f, 0.12f, 0.03f}, {0.02f, 0.25f, 0.06f}, {0.75f, 0.78f, 0.8f, 1}},
    {"ClownAxe", {0.04f, 0.6f, 0.04f}, {0.04f, 0.15f, 0.22f}, {0.5f, 0.52f, 0.55f, 1}},
    {"ClownBat", {0.07f, 0.8f, 0.07f}, {}, {0.55f, 0.38f, 0.2f, 1}},
    {"ClownHammer", {0.04f, 0.5f, 0.04f}, {0.1f, 0.1f, 0.25f}, {0.3f, 0.3f, 0.32f, 1}},
};

}  // namespace

std::vector<MeshRenderer*> MeshesOf(const std::vector<SceneObject*>& parts) {
    std::vector<MeshRenderer*> meshes;
    // Takes one renderer per part and skips parts without any, so the result can be shorter than
    // the input.
    for (SceneObject* p : parts)
        if (auto* r = p->GetComponentInChildren<MeshRenderer>()) meshes.push_back(r);
    return meshes;
}

ClownCosmetics DressClown(Scene& s, SceneObject* clown, const std::vector<MeshRenderer*>& meshes,
                          const std::vector<SceneObject*>& hands) {
    ClownCosmetics c;
    c.skin = clown->AddComponent<SkinClown>();
    // The mesh list and the three skin lists grow together, so one index means the same mesh in
    // all of them.
    for (MeshRenderer* r : meshes) {
        c.skin->clownMeshRenders.push_back(r);
        c.skin->standartSkin.push_back(r->material);
        c.skin->pantomimeSkin.push_back(Pantomime(r->material));
        c.skin->ghostSkin.push_back(Ghost(r->material));
    }
    c.weapons = clown->AddComponent<WeaponClown>();
    for (SceneObject* hand : hands) {
        ClownHand h;
        for (const WeaponShape& w : kWeapons) {
            SceneObject* model = parts::Point(s, w.name, hand);
            // A weapon without a head (the bat) is all grip, in the weapon's colour.
            const Color grip = w.head.y > 0 ? Color{0.25f, 0.15f, 0.08f, 1} : w.colour;
            // Boxes are centred, so half a height is added to hang them below the hand. The
            // knife's grip sits at -0.06 and its blade at -0.12 - 0.125 = -0.245.
            parts::DrawnBox(s, "WeaponGrip", model, {0, -w.handle.y * 0.5f, 0}, w.handle, grip);
            if (w.head.y > 0)
                parts::DrawnBox(s, "WeaponBlade", model, {0, -w.handle.y - w.head.y * 0.5f, 0}, w.head, w.colour);
            model->SetActive(false);
            // The position in this list is the weapon's item id, so hidden models are added too.
            h.weapons.push_back(model);
        }
        c.weapons->clownHand.push_back(std::move(h));
    }
    return c;
}

}  // namespace game
