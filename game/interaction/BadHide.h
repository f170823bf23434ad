#pragma once
// A bed or locker the player can hide in. Declared with what the aim and the hide buttons read;
// hiding itself comes with the hiding places.
#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "game/framework/MonoCache.h"

namespace game {

class BadButton;

class BadHide : public MonoCache {
public:
    Ref<SceneObject> playerPosition;  // where the hidden player is put
    Ref<BadButton> badButton;         // the hide button for this kind of place
    bool isLocker = false;
    Ref<AudioSource> audioSource;
    std::shared_ptr<AudioClip> soundHide;
    std::shared_ptr<AudioClip> soundUnhide;
    Ref<Animator> animator;  // the locker door

    LB_COMPONENT(BadHide, MonoCache, (playerPosition, badButton, isLocker, audioSource, soundHide, soundUnhide, animator), ())
};

}  // namespace game
