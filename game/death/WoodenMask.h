#pragma once
// Objects that only the mask reveals: shown while the mask is, as long as the clown lives. After
// the defeat they stay as they are.
#include <vector>

#include "game/framework/GameTypes.h"

namespace game {

class DethRespawn;

class WoodenMask : public Component {
public:
    Ref<DethRespawn> dethRespawn;

    void EnableMask();
    void DisableMask();

private:
    friend struct RitualWiring;
    void ShowObjects(bool on);

    std::vector<Ref<SceneObject>> objectsMask;

public:
    LB_COMPONENT(WoodenMask, lb::Component, (objectsMask, dethRespawn), (EnableMask, DisableMask))
};

}  // namespace game
