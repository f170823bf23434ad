#pragma once
// A hinged door, grate, locker door or cupboard door. Two independent states: unlocked
// (`isOpened`) and standing open (`doorStay`). Far from the player it neither animates nor
// sounds; swinging it by hand can be heard by the clown, which then walks to where the player stood.
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/render/Render.h"
#include "game/framework/MissingFields.h"
#include "game/framework/MonoCache.h"

namespace game {

class Enemy;
class MobileFirstPersonController;
class LoadDifficulty;

class Door : public MonoCache {
public:
    // Beyond this the door's animator and audio source are switched off.
    static constexpr float kCullDistance = 25.0f;
    // Shutting oneself into a locker with the clown at least this far away ends its chase.
    static constexpr float kLockerEscapeDistance = 4.0f;

    bool isOpened = false;  // unlocked
    int doorStay = 0;       // 1 stands open, 0 shut; anything else is turned into 0 by DoorStatus
    Ref<Animator> doorAnimation;  // takes the bool "Open"
    std::string tagKey;     // the item that unlocks it
    int textNeed = 0;       // prompt while locked and its key is not held
    int textNeedPower = 0;  // prompt while the card reader has no power
    std::shared_ptr<AudioClip> soundOpen;
    std::shared_ptr<AudioClip> soundClose;
    std::shared_ptr<AudioClip> keySound;
    Ref<AudioSource> audioSource;
    Ref<Enemy> enemy;
    Ref<MobileFirstPersonController> controller;
    bool isNoize = false;     // swinging it by hand can be heard by the clown
    bool isNotClose = false;  // the clown leaves it open behind itself
    Ref<LoadDifficulty> loadDifficulty;
    bool isIndicator = false;  // has a red and a green lamp
    bool isOpenObjectEffect = false;
    Ref<SceneObject> openObject;  // shown once it is unlocked
    Ref<MeshRenderer> indicatorRendererRed;
    Ref<MeshRenderer> indicatorRendererGreen;
    bool isHacksawDoor = false;       // unlocking keeps the held item and plays the sawing
    bool isHiddenLockerDoor = false;  // the door of a locker the player hides in

    // Applies doorStay: the animation, the sound, and for a locker the chance to lose the clown.
    void DoorStatus();
    // Lets the clown hear the door. Only the door button calls it: the clown's own swings are silent.
    void Noize();

    float Distance() const { return distance; }
    const Ref<SceneObject>& PlayerPos() const { return playerPos; }

protected:
    void Run() override;

private:
    void LockerCheck();

    float distance = 0;          // to the player, last frame
    Ref<SceneObject> playerPos;  // the player's pose point at the last heard noise
    MissingFields missing_;

public:
    LB_COMPONENT(Door, MonoCache,
                 (isOpened, doorStay, doorAnimation, tagKey, textNeed, textNeedPower, soundOpen, soundClose, keySound,
                  audioSource, enemy, controller, isNoize, isNotClose, loadDifficulty, isIndicator, isOpenObjectEffect,
                  openObject, indicatorRendererRed, indicatorRendererGreen, isHacksawDoor, isHiddenLockerDoor, distance,
                  playerPos),
                 (DoorStatus, Noize))
};

}  // namespace game
