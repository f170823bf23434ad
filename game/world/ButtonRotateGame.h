#pragma once
// One tile of the puzzle panel: each press turns that tile a quarter.
#include <memory>

#include "engine/audio/Audio.h"
#include "engine/ui/UI.h"
#include "game/framework/GameTypes.h"

namespace game {

class MiniGame;

class ButtonRotateGame : public Component, public IPointerDownHandler {
public:
    Ref<AudioSource> audioSource;
    std::shared_ptr<AudioClip> sound;
    Ref<MiniGame> miniGame;
    int idButton = 0;  // the tile, 0 to 8

    void OnPointerDown(const PointerEventData&) override;

    LB_COMPONENT(ButtonRotateGame, lb::Component, (audioSource, sound, miniGame, idButton), ())
};

}  // namespace game
