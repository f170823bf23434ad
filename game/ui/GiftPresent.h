#pragma once
// The gift and scare boxes the player opens: a gift box gives one of the remaining gifts (each at
// most once per scene) or the trap; a scare box gives the scare. Both burst with an effect and a sound.
#include "engine/audio/Audio.h"
#include "game/framework/GameTypes.h"

namespace game {

class GiftPresent : public Component {
public:
    std::vector<Ref<SceneObject>> gifts;  // item templates still to give
    Ref<SceneObject> trap;
    Ref<SceneObject> pointBox;  // the box being opened, set by the caller
    Ref<AudioSource> audioSource;
    std::shared_ptr<AudioClip> sound;
    Ref<SceneObject> giftEffect;
    Ref<SceneObject> screamer;

    // Draws from 34 equal chances: one per gift left, the rest give the trap.
    static constexpr int kDraws = 34;

    void Present();
    void PresentScreamer();

private:
    void Burst();

public:
    LB_COMPONENT(GiftPresent, lb::Component, (gifts, trap, pointBox, audioSource, sound, giftEffect, screamer),
                 (Present, PresentScreamer))
};

}  // namespace game
