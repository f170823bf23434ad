#pragma once
// Opens the shop screen over the game (isExit false) or closes it again (isExit true). The scene's
// sounds are muted while it is open. Game time is not touched here: the screen's own layer holds it.
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/ui/UI.h"
#include "game/framework/GameTypes.h"

namespace game {

class SoundVolume;

class ShopEnableButton : public Component, public IPointerDownHandler {
public:
    Ref<SceneObject> mainCanvas;
    Ref<SceneObject> shopCanvas;
    Ref<Slider> shopSlider;  // may be empty
    Ref<SoundVolume> sceneAudio;
    bool isExit = false;
    Ref<SceneObject> cameraPause;
    Ref<SceneObject> playerCamera;
    Ref<Animator> animator;
    Ref<AudioSource> audioSource;
    std::shared_ptr<AudioClip> sound;
    Ref<AudioSource> startSoundSource;  // may be empty

    void OnPointerDown(const PointerEventData& data) override;

    LB_COMPONENT(ShopEnableButton, lb::Component,
                 (mainCanvas, shopCanvas, shopSlider, sceneAudio, isExit, cameraPause, playerCamera, animator, audioSource,
                  sound, startSoundSource),
                 ())

private:
    void Open();
    void Close();
    void MuteScene(bool mute);
};

}  // namespace game
