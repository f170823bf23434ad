/*
 * Blends this object's rotation toward that of cameraPos.
 */
#include "game/player/HandPhysics.h"

namespace game {

LB_REGISTER(HandPhysics)

void HandPhysics::Run() {
    SceneObject* target = cameraPos.Get();
    if (!target) return;
    Transform& t = transform();
    // A 0.02 s frame gives the factor 0.02 * 11 = 0.22.
    t.SetRotation(Quaternion::Lerp(t.rotation(), target->transform().rotation(), engine().deltaTime() * kFollowRate));
}

}  // namespace game
