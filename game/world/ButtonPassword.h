#pragma once
// One key of the code panel's keypad: a character key types its symbol, the confirm key unlocks
// the door when the display shows the code and shows "Error" otherwise. A solved panel is removed
// for good, with its opening button.
#include <memory>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/render/Render.h"
#include "engine/ui/UI.h"
#include "game/framework/GameTypes.h"

namespace game {

class Door;
class PasswordPanel;

class ButtonPassword : public Component, public IPointerDownHandler {
public:
    static constexpr const char* kErrorText = "Error";

    Ref<Text> tex;
    char symbol = '0';
    bool openButton = false;  // the confirm key
    Ref<PasswordPanel> passwordPanel;
    Ref<SceneObject> buttonUI;
    Ref<Door> door;
    Ref<SceneObject> canvasPanel;
    Ref<SceneObject> canvasMain;
    Ref<AudioSource> audioSource;
    Ref<AudioSource> doorAudioSource;
    std::shared_ptr<AudioClip> buttonSound;
    std::shared_ptr<AudioClip> errorSound;
    std::shared_ptr<AudioClip> activeSound;
    std::vector<Material> doorIndicators;  // red lamp, green lamp once unlocked
    Ref<Camera> playerItemCamera;

    void OnPointerDown(const PointerEventData&) override;

private:
    void Unlock(PasswordPanel& panel);

public:
    LB_COMPONENT(ButtonPassword, lb::Component,
                 (tex, symbol, openButton, passwordPanel, buttonUI, door, canvasPanel, canvasMain, audioSource,
                  doorAudioSource, buttonSound, errorSound, activeSound, doorIndicators, playerItemCamera),
                 ())
};

}  // namespace game
