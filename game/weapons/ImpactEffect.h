#pragma once
// Impact sounds of thrown and dropped items and the noise their landing makes for the clown.
// Declared here with the fields the placement at run start uses; the impact itself is still to come.
#include "game/framework/GameTypes.h"

namespace game {

class ImpactEffect : public Component {
public:
    float impactAudioModifier = 1.0f;  // loudness factor
    Ref<SceneObject> playerPos;        // the last reported player position
    bool isNoize = false;              // a landing of this item attracts the clown

    LB_COMPONENT(ImpactEffect, lb::Component, (impactAudioModifier, playerPos, isNoize), ())
};

}  // namespace game
