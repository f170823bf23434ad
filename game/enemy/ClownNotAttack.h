#pragma once
// A volume in which the clown does not start an attack (a safe corner, a doorway it must pass).
#include "game/framework/GameTypes.h"

namespace game {

class Enemy;

class ClownNotAttack : public Component {
public:
    Ref<Enemy> enemy;

protected:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

public:
    LB_COMPONENT(ClownNotAttack, lb::Component, (enemy), ())
};

}  // namespace game
