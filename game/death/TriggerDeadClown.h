#pragma once
// The fire of the finished ritual. The clown walking into it dies on the spot and for good: it
// stops, falls, says its last line and falls silent; the level switches to the good ending, a death
// no longer costs anything, the player's weapons go, and the secret hand comes out a little later.
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/navigation/Navigation.h"
#include "game/world/Door.h"

namespace game {

class Destability;
class DethRespawn;
class Enemy;
class HealthManager;
class ReplicyClown;
class SecretClownHand;
class WinLevelSystem;

class TriggerDeadClown : public Component {
public:
    Ref<Enemy> enemy;
    Ref<Destability> destability;
    Ref<NavMeshAgent> agent;
    Ref<Animator> animator;  // the clown's, bool "Dead"
    Ref<WinLevelSystem> winLevel;
    Ref<SceneObject> fireEffect;
    std::vector<Ref<SceneObject>> weapons;  // the player's weapon objects
    Ref<SceneObject> attackAmbient;         // the chase ambience
    Ref<DethRespawn> dethRespawn;
    Ref<ReplicyClown> replicyClown;
    Ref<HealthManager> healthManager;
    std::vector<Ref<SceneObject>> disableUI;
    Ref<SceneObject> maskEffect;
    Ref<SceneObject> clownMarkEffect;
    Ref<SecretClownHand> secretHand;

protected:
    void OnTriggerEnter(Collider& other) override;

private:
    void StopClown();
    void SwitchToGoodEnding();
    MissingFields missing_;

public:
    LB_COMPONENT(TriggerDeadClown, lb::Component,
                 (enemy, destability, agent, animator, winLevel, fireEffect, weapons, attackAmbient, dethRespawn,
                  replicyClown, healthManager, disableUI, maskEffect, clownMarkEffect, secretHand),
                 ())
};

}  // namespace game
