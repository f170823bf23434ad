/*
 * Pushes the body along its current forward axis, so turning it redirects the push; whatever it
 * hits, the projectile is destroyed.
 */
#include "game/weapons/BulletForce.h"

#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"

namespace game {

LB_REGISTER(BulletForce)

void BulletForce::FixedRun() {
    if (Rigidbody* body = GetComponent<Rigidbody>()) body->AddForce(transform().forward() * force);
}

void BulletForce::OnCollisionEnter(const Collision&) { engine().Destroy(&object()); }

}  // namespace game
