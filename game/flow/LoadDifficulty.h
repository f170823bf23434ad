#pragma once
// The difficulty tuning. Declared here with what the clown holds a reference to; still lacking:
// reading the stored level and applying its row to the clown, the distances and the extra camera.
#include "game/framework/GameTypes.h"

namespace game {

class LoadDifficulty : public Component {
public:
    float doorNoiseDistance = 0;
    float objectNoiseDistance = 0;

    LB_COMPONENT(LoadDifficulty, lb::Component, (doorNoiseDistance, objectNoiseDistance), ())
};

}  // namespace game
