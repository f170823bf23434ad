#pragma once
// Opens (or, with exit set, closes) the full-screen reading panel of a note or book: a screen
// transition, the look input dropped, the game interface swapped for the panel and the held-item
// camera switched off while reading.
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/render/Render.h"
#include "engine/ui/UI.h"
#include "game/player/MobileFirstPersonController.h"

namespace game {

class ButtonPanel : public Component, public IPointerDownHandler {
public:
    bool exit = false;
    Ref<SceneObject> mainCanvas;
    Ref<SceneObject> panelCanvas;
    Ref<Camera> playerItemCamera;  // may be absent
    Ref<AudioSource> audioSource;
    std::shared_ptr<AudioClip> sound;  // page turn
    bool isBook = false;
    Ref<Animator> perehodEffect;
    Ref<Touchpad> touchpad;
    Ref<MobileFirstPersonController> mobileController;

    void OnPointerDown(const PointerEventData& data) override;

    LB_COMPONENT(ButtonPanel, lb::Component,
                 (exit, mainCanvas, panelCanvas, playerItemCamera, audioSource, sound, isBook, perehodEffect, touchpad,
                  mobileController),
                 ())
};

}  // namespace game
