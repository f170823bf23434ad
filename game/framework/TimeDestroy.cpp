/*
 * Counts a timer down by the frame time and, once it is spent, removes either the whole object or
 * only its body.
 */
#include "game/framework/TimeDestroy.h"

#include "engine/physics/Rigidbody.h"
#include "game/weapons/ImpactEffect.h"

namespace game {

LB_REGISTER(TimeDestroy)
LB_REGISTER(DestroyRigidbody)

// Without its body the collider stays behind as static scenery.
static void RemoveBody(SceneObject& o) {
    if (auto* body = o.GetComponent<Rigidbody>()) o.engine().Destroy(body);
}

void TimeDestroy::Run() {
    timer -= engine().deltaTime();
    if (timer <= 0) engine().Destroy(&object());
}

void DestroyRigidbody::Run() {
    timer -= engine().deltaTime();
    if (timer > 0) return;
    if (auto* impact = GetComponent<ImpactEffect>()) engine().Destroy(impact);
    RemoveBody(object());
    // Removes only this component, which ends the countdown while the object stays.
    engine().Destroy(this);
}

}  // namespace game
