#pragma once
// A scream that plays once when the player walks in.
#include <memory>

#include "engine/audio/Audio.h"
#include "game/framework/GameTypes.h"

namespace game {

class ScreamerTrigger : public Component {
private:
    Ref<AudioSource> audioSource;
    std::shared_ptr<AudioClip> sound;

public:
    void SetParts(AudioSource* source, std::shared_ptr<AudioClip> clip);

protected:
    void OnTriggerEnter(Collider& other) override;

public:
    LB_COMPONENT(ScreamerTrigger, lb::Component, (audioSource, sound), ())
};

}  // namespace game
