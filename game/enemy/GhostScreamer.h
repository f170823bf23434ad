#pragma once
// The ghost behind a door: it comes out with a scream as soon as the door stands open, and its
// animation removes it when it is done (ScreamerDestroy).
#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "game/framework/MonoCache.h"

namespace game {

class Door;

class GhostScreamer : public MonoCache {
private:
    Ref<Door> door;
    Ref<Animation> anim;
    Ref<AudioSource> audioSource;

public:
    void SetParts(Door* d, Animation* a, AudioSource* source);
    // Reached from the end of its animation.
    void ScreamerDestroy();

protected:
    void Run() override;

public:
    LB_COMPONENT(GhostScreamer, MonoCache, (door, anim, audioSource), (ScreamerDestroy))
};

}  // namespace game
