#pragma once
// The crouch button: one press crouches, the next stands up (the controller turns 2 into 0).
#include <memory>

#include "engine/audio/Audio.h"
#include "engine/ui/UI.h"
#include "game/player/MobileFirstPersonController.h"

namespace game {

class ButtonCrouch : public Component, public IPointerDownHandler {
public:
    Ref<MobileFirstPersonController> controller;
    std::shared_ptr<AudioClip> soundUp;
    std::shared_ptr<AudioClip> soundDown;
    Ref<AudioSource> audioSource;

    void OnPointerDown(const PointerEventData& data) override;

    LB_COMPONENT(ButtonCrouch, lb::Component, (controller, soundUp, soundDown, audioSource), ())
};

}  // namespace game
