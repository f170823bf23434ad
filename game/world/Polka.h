#pragma once
// A drawer or a cupboard shelf that slides open and shut with the drawer button. Like a door it
// animates only near the player, but it has no lock, the clown never hears it, and its sounds
// always play. Items lying in it are its children and move with it.
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "game/framework/MonoCache.h"

namespace game {

class Polka : public MonoCache {
public:
    static constexpr float kCullDistance = 20.0f;

    Ref<Animator> animator;  // bool "Open"
    Ref<SceneObject> playerPos;
    int state = 0;  // 1 open, 0 shut; anything else is turned into 0 by StatePolka
    std::shared_ptr<AudioClip> soundOpen;
    std::shared_ptr<AudioClip> soundClose;
    Ref<AudioSource> audioSource;

    void StatePolka();

protected:
    void Run() override;

public:
    LB_COMPONENT(Polka, MonoCache, (animator, playerPos, state, soundOpen, soundClose, audioSource), (StatePolka))
};

}  // namespace game
