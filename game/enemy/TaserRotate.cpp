/*
 * Eases the turret by a fraction of the remaining turn each frame, towards the player during an
 * attack and towards RestingPose otherwise.
 */
#include "game/enemy/TaserRotate.h"

#include <algorithm>

#include "game/enemy/ClownRobot.h"
#include "game/player/MobileFirstPersonController.h"

namespace game {

LB_REGISTER(TaserRotate)

void TaserRotate::Run() {
    // A broken robot's turret stays as it fell.
    if (!clownRobot) return;
    const float factor = std::min(1.0f, speedRotate * engine().deltaTime());
    Transform& t = transform();
    if (clownRobot->status == ClownRobot::Attack && controller) {
        Vector3 look = controller->transform().position() - t.position();
        look.y = 0;
        // With the player almost straight above or below there is no usable heading, so the turret
        // holds still.
        if (look.SqrMagnitude() < 1e-8f) return;
        t.SetRotation(Quaternion::Lerp(t.rotation(), Quaternion::LookRotation(look), factor));
    } else {
        // The resting pose is local, so it turns along with the parent.
        t.SetLocalRotation(Quaternion::Lerp(t.localRotation(), RestingPose(), factor));
    }
}

}  // namespace game
