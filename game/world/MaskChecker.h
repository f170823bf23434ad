#pragma once
// The paper mask: two halves to fit, in either order. Once both are in, the finished mask is shown
// and the mask no longer takes anything.
#include "game/framework/MonoCache.h"
#include "game/world/Door.h"

namespace game {

class Inventor;
class PlayerInteract;

class MaskChecker : public MonoCache {
public:
    Ref<PlayerInteract> playerInteract;
    int maskPartCount = 0;  // halves fitted
    int textNeed = 0;       // prompt with no half fitted
    int textNeed2 = 0;      // prompt with one half fitted

    // The mask is finished.
    void ObryadActive();

protected:
    void Run() override;

private:
    friend struct RitualWiring;  // the prefabs and tests that wire the private references
    Ref<SceneObject> buttonUI;  // carries ButtonMaskPart
    Ref<Inventor> inventor;
    Ref<SceneObject> maskPassive;  // the incomplete mask
    Ref<SceneObject> maskActive;   // the finished mask
    MissingFields missing_;

public:
    LB_COMPONENT(MaskChecker, MonoCache,
                 (buttonUI, inventor, maskPassive, maskActive, playerInteract, maskPartCount, textNeed, textNeed2),
                 (ObryadActive))
};

}  // namespace game
