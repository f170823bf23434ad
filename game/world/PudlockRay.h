#pragma once
// Each frame, offers the lock-picking button while a padlock is in the aim and the player holds
// enough picks, and the clock button while the wall clock is; hands the padlock's secret to the
// lock-picking panel.
#include "game/framework/MonoCache.h"

namespace game {

class Inventor;
class PlayerInteract;
class Pudlock;
class PudlockSystem;

class PudlockRay : public MonoCache {
public:
    // Fewer picks than this and the padlock cannot be tried.
    static constexpr int kPicksToStart = 2;

    Ref<SceneObject> buttonPudlock;
    Ref<Pudlock> pudlockScr;  // the padlock last aimed at
    Ref<PudlockSystem> pudlockSystem;
    Ref<Inventor> inventor;
    Ref<SceneObject> buttonClock;
    Ref<PlayerInteract> playerInteract;

protected:
    void Run() override;

public:
    LB_COMPONENT(PudlockRay, MonoCache, (buttonPudlock, pudlockScr, pudlockSystem, inventor, buttonClock, playerInteract), ())
};

}  // namespace game
