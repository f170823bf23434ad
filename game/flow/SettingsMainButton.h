#pragma once
// Opens (isOpen) or closes the settings layer over the view it belongs to.
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/ui/UI.h"
#include "game/framework/GameTypes.h"

namespace game {

class SettingsMainButton : public Component, public IPointerDownHandler {
public:
    Ref<SceneObject> mainCanvas;
    Ref<SceneObject> settingsCanvas;
    std::shared_ptr<AudioClip> sound;
    Ref<AudioSource> audioSource;
    Ref<Animator> perehodAnim;
    bool isOpen = true;

    void OnPointerDown(const PointerEventData& data) override;

    LB_COMPONENT(SettingsMainButton, lb::Component, (mainCanvas, settingsCanvas, sound, audioSource, perehodAnim, isOpen), ())
};

}  // namespace game
