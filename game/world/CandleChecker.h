#pragma once
// Each frame, offers the lighter button while the lighter is held and an unlit candle (or
// something that burns) is in the aim, and binds the button to it.
#include "game/framework/MonoCache.h"
#include "game/world/Door.h"

namespace game {

class Inventor;
class PlayerInteract;

class CandleChecker : public MonoCache {
public:
    Ref<SceneObject> buttonUI;  // carries LighterButton
    Ref<Inventor> inventor;
    Ref<PlayerInteract> playerInteract;

protected:
    void Run() override;

private:
    MissingFields missing_;

public:
    LB_COMPONENT(CandleChecker, MonoCache, (buttonUI, inventor, playerInteract), ())
};

}  // namespace game
