#pragma once
// A padlock holding a door shut. It keeps the pick position that opens it, drawn when it first
// becomes active and never shown; it comes off by being picked or by a shotgun shot, and either
// way its door is left unlocked and closed.
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/render/Render.h"
#include "game/framework/GameTypes.h"

namespace game {

class Door;

class Pudlock : public Component {
public:
    // The secret is a whole number from 0 up to, not including, this.
    static constexpr int kPositions = 16;

    Ref<Door> door;
    Ref<AudioSource> audioSource;
    std::shared_ptr<AudioClip> soundOpen;
    Ref<SceneObject> canvasPicklock;
    Ref<SceneObject> canvasMain;
    Ref<Camera> playerItemCamera;
    int unlockNumber = 0;
    Ref<Animator> perehodEffect;

    // Picked open: the panel closes and the door is unlocked.
    void PudlockOpen();
    // A pick broke: back to the game; the padlock stays with the same secret.
    void DestroyPicklock();
    // Shot off.
    void PudlockDestroy();

protected:
    void Start() override;

private:
    void UnlockDoor();
    void BackToGame();

public:
    LB_COMPONENT(Pudlock, lb::Component,
                 (door, audioSource, soundOpen, canvasPicklock, canvasMain, playerItemCamera, unlockNumber, perehodEffect),
                 (PudlockOpen, DestroyPicklock, PudlockDestroy))
};

// Fires the screen transition; every panel of the locks plays it on entering and leaving.
void PlayPerehod(const Ref<Animator>& effect);

}  // namespace game
