#pragma once
// Dresses one clown model in the stored skin: the same meshes take one of three material sets, and
// a television that shows the clown takes the matching screen material.
#include <vector>

#include "engine/render/Render.h"
#include "game/framework/GameTypes.h"

namespace game {

namespace Skins {
inline constexpr int Standart = 4;
inline constexpr int Pantomime = 5;
inline constexpr int Ghost = 6;
}  // namespace Skins

class SkinClown : public Component {
public:
    int skinId = Skins::Standart;
    std::vector<Material> standartSkin;  // one per material slot of the clown's meshes
    std::vector<Material> pantomimeSkin;
    std::vector<Material> ghostSkin;
    std::vector<Ref<MeshRenderer>> clownMeshRenders;
    std::vector<Ref<MeshRenderer>> handsMeshRenders;
    Material tvStandartSkin;
    Material tvPantomimeSkin;
    Material tvGhostSkin;
    Ref<MeshRenderer> tvScreen;  // may be empty
    bool isMultiHands = false;

    // A skin number it does not know leaves the scene's materials as they are.
    void SetSkin();

protected:
    void Start() override;

public:
    LB_COMPONENT(SkinClown, lb::Component,
                 (skinId, standartSkin, pantomimeSkin, ghostSkin, clownMeshRenders, handsMeshRenders, tvStandartSkin,
                  tvPantomimeSkin, tvGhostSkin, tvScreen, isMultiHands),
                 (SetSkin))
};

}  // namespace game
