#pragma once
// The in-level item shop: its button on the game interface and the screen it opens, with the
// catalogue, the chooser and the three pages.
#include "game/prefabs/PauseMenuPrefab.h"
#include "game/prefabs/PlayerPrefab.h"

namespace game {

class ShopEnableButton;
class ShopManager;

struct ShopHandles {
    SceneObject* shopButton = nullptr;  // "ButtonShop", on the game interface
    SceneObject* shopCanvas = nullptr;  // "ShopMenu"
    SceneObject* closeButton = nullptr;
    SceneObject* takeButton = nullptr;
    ShopManager* manager = nullptr;
    Slider* chooser = nullptr;
};

ShopHandles BuildShop(Scene& scene, const PlayerHandles& player, const PauseMenuHandles& pause);

}  // namespace game
