#pragma once
// A bear trap on the floor. It catches the player (the joystick goes and the trap button comes,
// ButtonTrap), and a thrown item springs it harmlessly and for good. Its interface pieces come
// from the level's death sequence when it is first active.
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "game/framework/MonoCache.h"

namespace game {

class Trap : public MonoCache {
public:
    // Layers of items that never spring a trap.
    static constexpr int kIgnoredLayerA = 14, kIgnoredLayerB = 17;

    Ref<Animator> animator;  // bool "TrapTrigger", true = shut

private:
    Ref<SceneObject> joystick;
    Ref<SceneObject> buttonUI;

public:
    Ref<SceneObject> trapScreenEffect;
    bool isPassive = false;  // shut: does not catch again
    Ref<AudioSource> audioSource;
    std::shared_ptr<AudioClip> soundActive;
    std::shared_ptr<AudioClip> soundPassive;

    // The player has tapped free: the trap opens and is armed again.
    void OnPassive();

protected:
    void Start() override;
    void OnTriggerEnter(Collider& other) override;

private:
    void Shut();

public:
    LB_COMPONENT(Trap, MonoCache,
                 (animator, joystick, buttonUI, trapScreenEffect, isPassive, audioSource, soundActive, soundPassive),
                 (OnPassive))
};

}  // namespace game
