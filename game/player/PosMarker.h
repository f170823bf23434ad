#pragma once
// The point that stands for the player's position (noises, enemy aim, dropped items): the
// standing point, or the lower one while crouched.
#include "game/framework/GameTypes.h"

namespace game {

class MobileFirstPersonController;

class PosMarker : public Component {
public:
    Ref<SceneObject> pos1;  // standing
    Ref<SceneObject> pos2;  // crouched
    Ref<MobileFirstPersonController> controller;
    Ref<SceneObject> playerPose;

    // Callers refresh, then read playerPose.
    void CheckPose();

    LB_COMPONENT(PosMarker, lb::Component, (pos1, pos2, controller, playerPose), (CheckPose))
};

}  // namespace game
