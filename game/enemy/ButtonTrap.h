#pragma once
// The button the player taps to get out of a bear trap: free on the fifth tap, each tap showing
// the next progress picture.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/ui/UI.h"
#include "game/framework/GameTypes.h"

namespace game {

class Trap;

class ButtonTrap : public Component, public IPointerDownHandler {
public:
    static constexpr int kArmed = 5;

    int tapId = kArmed;  // taps still needed plus one
    Ref<Trap> trapScr;   // the trap holding the player, or none
    std::vector<std::string> sprites;  // the five progress pictures, shown on the button's own image
    Ref<AudioSource> audioSource;
    std::shared_ptr<AudioClip> sound;

    void OnPointerDown(const PointerEventData&) override;

private:
    void ShowPicture(size_t index);

public:
    LB_COMPONENT(ButtonTrap, lb::Component, (tapId, trapScr, sprites, audioSource, sound), ())
};

}  // namespace game
