#pragma once
// The robot clown's turret: turns towards the player in the horizontal plane while the robot
// attacks, and back to its resting pose otherwise.
#include "game/framework/MonoCache.h"

namespace game {

class ClownRobot;
class MobileFirstPersonController;

class TaserRotate : public MonoCache {
public:
    static Quaternion RestingPose() { return Quaternion::Euler(0, -90, 0); }

private:
    float speedRotate = 0;
    Ref<MobileFirstPersonController> controller;
    Ref<ClownRobot> clownRobot;

protected:
    void Run() override;
    friend struct ClownRobotWiring;  // the robot prefab sets the scene-set fields

public:
    LB_COMPONENT(TaserRotate, MonoCache, (speedRotate, controller, clownRobot), ())
};

}  // namespace game
