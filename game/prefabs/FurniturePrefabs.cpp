#include "game/prefabs/FurniturePrefabs.h"

#include "engine/physics/Colliders.h"
#include "game/prefabs/LayoutFinds.h"
#include "game/prefabs/PrefabParts.h"
#include "game/prefabs/PrefabRegistry.h"

namespace game {

namespace {

// "Furniture": a piece standing on the position, its front towards local +z. `model` the short
// name of a model in content/models ("bed", "wardrobe", ...); `size` [x, y, z] the box it fills
// (the model is scaled to it); `collider` true: a solid box of that size, which the navigation
// mesh goes round; `color` the box drawn instead when the model cannot be read.
SceneObject* FurniturePrefab(PrefabArgs& a) {
    const std::string model = a.RequiredText("model");
    const Vector3 size = BoxSize(a);
    const bool solid = a.Flag("collider", true);
    const Color colour = a.Colour("color", {0.5f, 0.36f, 0.22f, 1});
    SceneObject* root = a.MakeRoot();
    SceneObject* body = parts::DrawnBox(a.scene, "Body", root, {0, size.y / 2, 0}, size, colour);
    parts::Dress(a.scene, body, parts::ModelFile(model));
    if (solid) {
        auto* box = root->AddComponent<BoxCollider>();
        box->center = {0, size.y / 2, 0};
        box->size = size;
        box->navigationStatic = true;
    }
    return root;
}

}  // namespace

void RegisterFurniturePrefabs(PrefabRegistry& r) { r.Register("Furniture", FurniturePrefab); }

}  // namespace game
