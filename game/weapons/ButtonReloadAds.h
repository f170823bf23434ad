#pragma once
// The reload button of an empty neutralizer (typeGun 0) or shotgun (1): a watched rewarded video
// refills it.
#include "engine/ui/UI.h"
#include "game/framework/GameTypes.h"

namespace game {

class Neutralizer;
class Shotgun;

class ButtonReloadAds : public Component, public IPointerDownHandler {
public:
    int typeGun = 0;

private:
    Ref<Shotgun> shotgun;
    Ref<Neutralizer> neutralizer;

public:
    void OnPointerDown(const PointerEventData&) override;
    // The reward: only ever called once the video has been watched.
    void Reload();

    void Wire(Shotgun* gun, Neutralizer* crossbow) {
        shotgun = gun;
        neutralizer = crossbow;
    }

    LB_COMPONENT(ButtonReloadAds, lb::Component, (typeGun, shotgun, neutralizer), (Reload))
};

}  // namespace game
