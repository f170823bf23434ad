/*
 * Each fixed step picks the clip set for the floor below, and AudioPlay later draws a random clip
 * from whichever set was picked last.
 */
#include "game/enemy/FootstepsAI.h"

#include <cmath>

#include "engine/physics/Physics.h"

namespace game {

LB_REGISTER(FootstepsAI)

void FootstepsAI::FixedRun() {
    const Transform& from = pointRay->transform();
    RaycastHit floor;
    // A miss keeps the previous set, so steps sound like the last floor found.
    if (!PhysicsWorld::Of(engine()).Raycast(from.position(), -from.up(), floor, kFloorRay, Physics::DefaultRaycastLayers)) return;
    SceneObject* o = floor.object();
    if (!o) return;
    if (o->CompareTag("Metal")) audios = metal;
    else if (o->CompareTag("Wood")) audios = wood;
    else if (o->CompareTag("Water")) audios = water;
    else audios = concrete;
}

void FootstepsAI::AudioPlay() {
    const float rise = transform().position().y - playerPosition->transform().position().y;
    // A height difference of 3 either way is heard, one of 4 is not.
    isPlayerSoFar = rise < -kOtherFloor || rise > kOtherFloor;
    if (isPlayerSoFar || audios.empty()) return;
    const int i = engine().random().Range(0, static_cast<int>(audios.size()));
    audioSource->PlayOneShot(audios[static_cast<size_t>(i)]);
}

}  // namespace game
