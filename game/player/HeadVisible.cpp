/*
 * Run closes part of the remaining angle to the target, so the turn slows as it nears.
 */
#include "game/player/HeadVisible.h"

namespace game {

LB_REGISTER(HeadVisible)

void HeadVisible::Run() {
    SceneObject* target = posCamera.Get();
    if (!target) return;
    Transform& t = transform();
    Quaternion look = Quaternion::LookRotation(target->transform().position() - t.position(), Vector3::Up());
    // At speedRotate 1, a 0.02 s frame makes 2% of the remaining turn.
    t.SetRotation(Quaternion::Lerp(t.rotation(), look, speedRotate * engine().deltaTime()));
}

}  // namespace game
