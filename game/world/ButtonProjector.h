/*
 * Keeps the projector's on/off state beside the parts a press drives; they are private, so other
 * classes set them through SetParts and read the state through state().
 */
#pragma once
// Switches the projector on and off.
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/ui/UI.h"
#include "game/framework/GameTypes.h"

namespace game {

class ButtonProjector : public Component, public IPointerDownHandler {
public:
    // Replaces all four parts and leaves enableAmount alone, so a new image keeps its own
    // visibility until the next press.
    void SetParts(SceneObject* image, Animator* anim, AudioSource* source, std::shared_ptr<AudioClip> sound);
    int state() const { return enableAmount; }

    void OnPointerDown(const PointerEventData&) override;

private:
    Ref<SceneObject> activeObj;  // the projected image
    Ref<Animator> animator;      // bool "IsActive"
    Ref<AudioSource> audioSource;
    std::shared_ptr<AudioClip> buttonSound;
    int enableAmount = 0;  // 0 off, 1 on

public:
    LB_COMPONENT(ButtonProjector, lb::Component, (activeObj, animator, audioSource, buttonSound, enableAmount), ())
};

}  // namespace game
