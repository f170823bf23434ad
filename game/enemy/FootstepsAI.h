#pragma once
// The clown's footsteps: the floor under it picks the set of sounds, the walking and running
// poses call AudioPlay at each step, and nothing is heard while the player is on another floor.
#include "engine/audio/Audio.h"
#include "game/framework/MonoCache.h"

namespace game {

class FootstepsAI : public MonoCache {
public:
    static constexpr float kFloorRay = 2.0f;
    static constexpr float kOtherFloor = 3.4f;  // height difference beyond which steps are not heard

    Ref<SceneObject> pointRay;  // the floor ray starts here and runs along its down direction
    Ref<SceneObject> playerPosition;
    std::vector<std::shared_ptr<AudioClip>> concrete;
    std::vector<std::shared_ptr<AudioClip>> metal;
    std::vector<std::shared_ptr<AudioClip>> wood;
    std::vector<std::shared_ptr<AudioClip>> water;
    Ref<AudioSource> audioSource;
    std::vector<std::shared_ptr<AudioClip>> audios;  // the set in use
    bool isPlayerSoFar = false;

    // One footstep; called by the clown's animation events.
    void AudioPlay();

protected:
    void FixedRun() override;

public:
    LB_COMPONENT(FootstepsAI, MonoCache, (pointRay, playerPosition, concrete, metal, wood, water, audioSource, audios, isPlayerSoFar),
                 (AudioPlay))
};

}  // namespace game
