#include "game/ui/SkinClown.h"

#include "game/framework/PrefKeys.h"

namespace game {

LB_REGISTER(SkinClown)

void SkinClown::Start() {
    skinId = GetPref(engine().prefs(), PrefKeys::SkinClown, Skins::Standart);
    SetSkin();
}

void SkinClown::SetSkin() {
    const std::vector<Material>* skin = nullptr;
    const Material* tv = nullptr;
    switch (skinId) {
        case Skins::Standart: skin = &standartSkin; tv = &tvStandartSkin; break;
        case Skins::Pantomime: skin = &pantomimeSkin; tv = &tvPantomimeSkin; break;
        case Skins::Ghost: skin = &ghostSkin; tv = &tvGhostSkin; break;
        default: return;
    }
    // Every mesh of the model has one material slot here, so slot i of the skin dresses mesh i;
    // a set shorter than the meshes leaves the rest in the scene's look.
    for (size_t i = 0; i < clownMeshRenders.size() && i < skin->size(); ++i)
        if (clownMeshRenders[i]) clownMeshRenders[i]->material = (*skin)[i];
    if (tvScreen) tvScreen->material = *tv;
    // The separate hands are skin-coloured whatever the costume.
    if (isMultiHands && !standartSkin.empty())
        for (auto& hand : handsMeshRenders)
            if (hand) hand->material = standartSkin.front();
}

}  // namespace game
