#pragma once
// The start button of the stand-in menu: reports the chosen difficulty and loads the level. The
// level itself reads the difficulty from the store.
#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/ui/UI.h"
#include "game/framework/GameTypes.h"

namespace game {

class MenuStartButton : public Component, public IPointerDownHandler {
public:
    Ref<Slider> difficultySlider;
    std::string sceneName;
    Ref<AudioSource> audioSource;
    std::shared_ptr<AudioClip> soundButton;

    void OnPointerDown(const PointerEventData& data) override;

    LB_COMPONENT(MenuStartButton, lb::Component, (difficultySlider, sceneName, audioSource, soundButton), ())
};

}  // namespace game
