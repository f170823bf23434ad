/*
 * Moves the spider round its points in list order, one step a frame, facing the current goal with
 * worldVector as up. Die ends the walk by switching off the collider, sound and animation and
 * destroying this component.
 */
#include "game/enemy/Spider.h"

#include "engine/audio/Audio.h"
#include "engine/physics/Colliders.h"

namespace game {

LB_REGISTER(Spider)

void Spider::Run() {
    if (points.empty()) return;
    if (pointId < 0 || static_cast<size_t>(pointId) >= points.size()) pointId = 0;
    const SceneObject* goal = points[static_cast<size_t>(pointId)].Get();
    if (!goal) return;
    const Vector3 at = transform().position();
    const Vector3 to = goal->transform().position();
    distancePoint = Vector3::Distance(at, to);
    // Standing exactly on the goal leaves no direction to look in, so the last rotation is kept.
    if (distancePoint > 0) transform().SetRotation(Quaternion::LookRotation(to - at, worldVector));
    transform().SetPosition(Vector3::MoveTowards(at, to, speed * engine().deltaTime()));
    // The distance was measured before this frame's step. With four points, index 3 wraps to 0.
    if (distancePoint <= kReached) pointId = (pointId + 1) % static_cast<int>(points.size());
}

void Spider::Die() {
    if (auto* box = GetComponent<BoxCollider>()) box->SetEnabled(false);
    if (auto* source = GetComponent<AudioSource>()) source->SetEnabled(false);
    if (anim) anim->SetEnabled(false);
    // Only the walk goes: the body stays where it died.
    engine().Destroy(this);
}

}  // namespace game
