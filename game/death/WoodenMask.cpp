#include "game/death/WoodenMask.h"

#include "game/death/DethRespawn.h"

namespace game {

LB_REGISTER(WoodenMask)

void WoodenMask::EnableMask() { ShowObjects(true); }

void WoodenMask::DisableMask() { ShowObjects(false); }

void WoodenMask::ShowObjects(bool on) {
    // Unloading the level disables the mask too; the death sequence may already be gone then.
    DethRespawn* death = dethRespawn.Get();
    if (!death || death->isEnemyDie) return;
    for (auto& o : objectsMask)
        if (SceneObject* p = o.Get()) p->SetActive(on);
}

}  // namespace game
