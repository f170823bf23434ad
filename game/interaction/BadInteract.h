#pragma once
// Decides which hide button shows: the bed button while a bed is in sight, the locker button
// while a locker is, neither while a chasing clown is within 7 units.
#include "game/framework/MonoCache.h"

namespace game {

class BadButton;
class ExitBadButton;
class PlayerInteract;

class BadInteract : public MonoCache {
public:
    static constexpr float kRefusedDistance = 7.0f;

    Ref<BadButton> buttonBed;
    Ref<BadButton> buttonLocker;
    Ref<ExitBadButton> exitBedButton;
    Ref<PlayerInteract> playerInteract;

protected:
    void Run() override;

private:
    void Offer(BadButton& button, SceneObject& place);

public:
    LB_COMPONENT(BadInteract, MonoCache, (buttonBed, buttonLocker, exitBedButton, playerInteract), ())
};

}  // namespace game
