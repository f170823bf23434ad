#pragma once
// Each frame, binds the drawer button to the drawer in the aim and shows it; a drawer's front
// may be a child of the drawer, so the hit object's parent is asked too.
#include "game/framework/MonoCache.h"

namespace game {

class ButtonPolka;
class PlayerInteract;

class LooterTable : public MonoCache {
public:
    Ref<SceneObject> buttonUI;
    Ref<ButtonPolka> buttonPolka;
    Ref<PlayerInteract> playerInteract;

protected:
    void Run() override;

public:
    LB_COMPONENT(LooterTable, MonoCache, (buttonUI, buttonPolka, playerInteract), ())
};

}  // namespace game
