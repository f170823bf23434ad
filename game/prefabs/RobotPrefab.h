#pragma once
// The robot clown built into a scene: body, wheels, turret with its laser sight and taser, shield,
// alarm, warning light, the bullet and debris templates, wired to the player and the clown.
#include <vector>

#include "engine/audio/Audio.h"
#include "game/framework/GameTypes.h"

namespace game {

struct PlayerHandles;
class ClownRobot;
class Enemy;
class LazerTurel;
class TaserRotate;

struct ClownRobotSetup {
    Vector3 position{};
    float yaw = 0;
    std::vector<SceneObject*> points;  // the waypoint loop
    float speed = 2.0f;
    float speedRotate = 4.0f;
    float bulletForce = 40.0f;
};

struct ClownRobotHandles {
    SceneObject* robot = nullptr;
    ClownRobot* clownRobot = nullptr;
    TaserRotate* turret = nullptr;
    LazerTurel* laser = nullptr;
    SceneObject* lazer = nullptr;
    SceneObject* electricShield = nullptr;
    SceneObject* warningSound = nullptr;
    SceneObject* electricError = nullptr;
    SceneObject* pointShoot = nullptr;
    AudioSource* engine = nullptr;
    AudioSource* shotSource = nullptr;
    std::vector<AudioSource*> sounds;  // every source of the robot, for the death sequence to silence
};

// The robot named "ClownRobot"; `enemy` may be none (a level without the clown).
ClownRobotHandles BuildClownRobot(Scene& scene, const ClownRobotSetup& setup, const PlayerHandles& player, Enemy* enemy);

}  // namespace game
