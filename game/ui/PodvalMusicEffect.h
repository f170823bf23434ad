#pragma once
// The basement's music zone: walking in switches its music sources on (or, for a zone that ends
// the basement's music, off).
#include <vector>

#include "engine/audio/Audio.h"
#include "game/framework/GameTypes.h"

namespace game {

class PodvalMusicEffect : public Component {
public:
    std::vector<Ref<AudioSource>> music;
    bool on = false;

protected:
    void OnTriggerEnter(Collider& other) override;

public:
    LB_COMPONENT(PodvalMusicEffect, lb::Component, (music, on), ())
};

}  // namespace game
