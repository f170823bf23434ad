#include "game/player/PosMarker.h"

#include "game/player/MobileFirstPersonController.h"

namespace game {

LB_REGISTER(PosMarker)

void PosMarker::CheckPose() {
    // without a controller the pose stays as it was
    if (const MobileFirstPersonController* c = controller.Get()) playerPose = c->crouchId != 0 ? pos2 : pos1;
}

}  // namespace game
