#pragma once
// Every item of the catalogue as something to see: its display-name text id, its model, and the
// simple shape and colour it falls back to (and whose size its collider keeps) when the model
// cannot be read. Builds the pick-up lying in the house (tagged "Item Object", found by the aim) and the
// model held in the hand.
#include <string>
#include <string_view>

#include "engine/render/Render.h"
#include "game/framework/GameTypes.h"

namespace game {

struct ItemLook {
    std::string_view item;
    std::string_view model;  // its model's short name (parts::ModelFile)
    int nameText;  // text id of the display name (gameplay table)
    PrimitiveType shape;
    Vector3 size;
    Color color;
};

// The look of an item of the catalogue; none for a name that is not in it.
const ItemLook* FindItemLook(std::string_view item);

// A pick-up of `item` resting with its bottom at `position`: a physics body that falls where it is
// dropped, with the label the aim and the pick-up button read.
SceneObject* BuildPickup(Scene& scene, const std::string& item, Vector3 position, SceneObject* parent = nullptr);

// The held model of `item`, hidden until the hands show it.
SceneObject* BuildHandModel(Scene& scene, const std::string& item, SceneObject* parent);

}  // namespace game
