/*
 * Redraws the laser line in LateUpdate, after the frame's ordinary updates.
 */
#include "game/enemy/LazerTurel.h"

#include "engine/physics/Physics.h"

namespace game {

LB_REGISTER(LazerTurel)

void LazerTurel::LateUpdate() {
    LineRenderer& line = *lineRenderer;
    const Vector3 from = transform().position();
    const Vector3 ahead = transform().forward();
    RaycastHit hit;
    line.useWorldSpace = true;
    line.start = from;
    // A miss still sets the end, 15 units ahead, so no old hit point lingers.
    line.end = Physics::Raycast(from, ahead, hit, kLength, ignoreMask) ? hit.point : from + ahead * kLength;
}

}  // namespace game
