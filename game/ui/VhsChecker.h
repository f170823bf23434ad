#pragma once
// Switches the tape look on the cameras of a scene: on when the player chose it in the menu.
#include <vector>

#include "game/framework/GameTypes.h"
#include "game/ui/VHSPostProcessEffect.h"

namespace game {

class VhsChecker : public Component {
public:
    void OnEnableVhs();
    void OnDisableVhs();

    // The tape-look effects it switches, on the scene's cameras.
    std::vector<Ref<VHSPostProcessEffect>> vhs;

protected:
    void Start() override;

    void Switch(bool on);

public:
    LB_COMPONENT(VhsChecker, lb::Component, (vhs), (OnEnableVhs, OnDisableVhs))
};

}  // namespace game
