#pragma once
// A bed or locker the player can hide in. Hiding takes the player out of the scene, puts the
// hiding camera inside the place with its own interface and, if the clown was chasing, ends the
// chase and sends the clown to look at the place. Leaving reverses it after the same switch time.
// The cameras, interfaces and switch time are the hide button's (one button per kind of place).
#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "game/framework/MonoCache.h"

namespace game {

class BadButton;
class MobileFirstPersonController;

class BadHide : public MonoCache {
public:
    // Where a chasing clown is sent, from the hidden player's point: below a locker's point, a
    // little forward of a bed's; and how far above the point the hiding camera looks from.
    static constexpr float kLockerNoiseDrop = 1.0f;
    static constexpr float kBedNoiseForward = 0.5f;
    static constexpr float kCameraRise = 1.0f / 3.0f;

    Ref<SceneObject> playerPosition;  // where the hidden player is put, and the hiding view's orientation
    Ref<BadButton> badButton;         // the hide button for this kind of place
    bool isLocker = false;
    Ref<AudioSource> audioSource;
    std::shared_ptr<AudioClip> soundHide;
    std::shared_ptr<AudioClip> soundUnhide;
    Ref<Animator> animator;  // the locker door (trigger "Open"); beds have none

    void Hide();
    void Unhide();
    // The end of a switch, reached as a timed call: the leave button once hidden, the player
    // back once out.
    void SwitchStay();

private:
    MobileFirstPersonController& Controller() const;
    void SendClownToPlace();

public:
    LB_COMPONENT(BadHide, MonoCache, (playerPosition, badButton, isLocker, audioSource, soundHide, soundUnhide, animator),
                 (Hide, Unhide, SwitchStay))
};

}  // namespace game
