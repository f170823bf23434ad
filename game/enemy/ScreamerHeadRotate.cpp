/*
 * Turns a head gradually towards the player while the distance is under kWatchDistance; otherwise
 * the head keeps its last rotation.
 */
#include "game/enemy/ScreamerHeadRotate.h"

#include <algorithm>

namespace game {

LB_REGISTER(ScreamerHeadRotate)

void ScreamerHeadRotate::Start() {
    if (!controller) controller = engine().FindWithTag("Player");
}

void ScreamerHeadRotate::Run() {
    const SceneObject* player = controller.Get();
    if (!player) return;
    const Vector3 at = transform().position();
    const Vector3 to = player->transform().position();
    if (Vector3::Distance(at, to) >= kWatchDistance) return;
    // Only its heading follows: the head never tilts up or down.
    const Vector3 flat{to.x - at.x, 0, to.z - at.z};
    // A player straight above or below gives a zero vector, which has no heading.
    if (flat.Magnitude() <= 0) return;
    // The cap keeps a long frame from turning past the player.
    const float t = std::min(1.0f, speedRotate * engine().deltaTime());
    transform().SetRotation(Quaternion::Lerp(transform().rotation(), Quaternion::LookRotation(flat), t));
}

}  // namespace game
