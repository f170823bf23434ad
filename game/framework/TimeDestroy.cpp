#include "game/framework/TimeDestroy.h"

#include "game/weapons/ImpactEffect.h"

namespace game {

LB_REGISTER(TimeDestroy)
LB_REGISTER(DestroyRigidbody)

// Removes the physics body so the collider stays as static scenery; bodies arrive with physics.
static void RemoveBody(SceneObject&) {}

void TimeDestroy::Run() {
    timer -= engine().deltaTime();
    if (timer <= 0) engine().Destroy(&object());
}

void DestroyRigidbody::Run() {
    timer -= engine().deltaTime();
    if (timer > 0) return;
    if (auto* impact = GetComponent<ImpactEffect>()) engine().Destroy(impact);
    RemoveBody(object());
    engine().Destroy(this);
}

}  // namespace game
