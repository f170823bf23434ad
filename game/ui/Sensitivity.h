#pragma once
// The look-sensitivity slider of a settings layer. The menu's copy (isMenu) has no player: it
// only loads and stores the value.
#include "engine/ui/UI.h"
#include "game/framework/GameTypes.h"

namespace game {

class MobileFirstPersonController;

class Sensitivity : public Component {
public:
    static constexpr float kDefault = 7;

    // Bound to the slider: apply on every change, store when the finger lifts.
    void SensitivityAplay();
    void SaveSensitivity();

    Ref<Slider> slider;
    bool isMenu = false;
    Ref<MobileFirstPersonController> mobileFirstPerson;  // empty in the menu

protected:
    void Start() override;

public:
    LB_COMPONENT(Sensitivity, lb::Component, (slider, isMenu, mobileFirstPerson), (SensitivityAplay, SaveSensitivity))
};

}  // namespace game
