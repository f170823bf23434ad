#pragma once
// A security camera that warns and calls the clown when the player walks into its view. Declared
// here with what the death sequence switches off; the view volume and the noise report still
// come with the clown's senses.
#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "game/framework/GameTypes.h"

namespace game {

class Enemy;

class EnemyCamera : public Component {
public:
    Ref<Enemy> enemy;
    Ref<Animator> cameraLightAnim;  // the warning light, bool "Warning"
    Ref<AudioSource> soundEffect;   // the alarm, switched by enabling the source

    LB_COMPONENT(EnemyCamera, lb::Component, (enemy, cameraLightAnim, soundEffect), ())
};

}  // namespace game
