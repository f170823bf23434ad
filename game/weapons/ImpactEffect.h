#pragma once
// Impact sounds of thrown and dropped items, as loud as the item hits, and the noise a noisy item's
// landing makes: the clown, if near enough to the item, is sent to where the player stands.
#include "engine/audio/Audio.h"
#include "game/framework/GameTypes.h"

namespace game {

class ImpactEffect : public Component {
public:
    static constexpr float kVolumePerSpeed = 0.1f;

    std::vector<std::shared_ptr<AudioClip>> impactSounds;
    float impactAudioModifier = 1.0f;  // loudness factor
    Ref<SceneObject> playerPos;        // the last reported player position
    bool isNoize = false;              // a landing of this item attracts the clown

protected:
    void OnCollisionEnter(const Collision& collision) override;

private:
    void CallClown();

public:
    LB_COMPONENT(ImpactEffect, lb::Component, (impactSounds, impactAudioModifier, playerPos, isNoize), ())
};

}  // namespace game
