#pragma once
// Enters the lock-picking panel (the start button, exit false) or leaves it (the panel's leave
// button, exit true), with the screen transition.
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/render/Render.h"
#include "engine/ui/UI.h"
#include "game/framework/GameTypes.h"

namespace game {

class PudlockSystem;

class ButtonPudlockExit : public Component, public IPointerDownHandler {
public:
    bool exit = false;
    Ref<SceneObject> mainCanvas;
    Ref<SceneObject> panelCanvas;
    Ref<AudioSource> audioSource;
    Ref<Slider> slider;
    std::shared_ptr<AudioClip> sound;
    Ref<Camera> playerItemCamera;
    Ref<PudlockSystem> pudlockSystem;
    Ref<Animator> perehodEffect;
    Ref<Touchpad> touchpad;

    void OnPointerDown(const PointerEventData&) override;

    LB_COMPONENT(ButtonPudlockExit, lb::Component,
                 (exit, mainCanvas, panelCanvas, audioSource, slider, sound, playerItemCamera, pudlockSystem, perehodEffect,
                  touchpad),
                 ())
};

}  // namespace game
