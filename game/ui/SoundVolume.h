#pragma once
// The volume slider of a settings layer: the master volume scales every sound, those playing too.
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/ui/UI.h"
#include "game/framework/GameTypes.h"

namespace game {

class SoundVolume : public Component {
public:
    static constexpr float kDefault = 1;

    void VolumeAplay();
    void SaveVolume();

    // The scene's sounds that the item shop mutes while it is open.
    std::vector<Ref<AudioSource>> sceneSounds;
    Ref<Slider> slider;

protected:
    void Start() override;

public:
    LB_COMPONENT(SoundVolume, lb::Component, (sceneSounds, slider), (VolumeAplay, SaveVolume))
};

}  // namespace game
