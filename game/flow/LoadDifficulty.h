#pragma once
// Declared here with what the doors use: the distance within which the clown hears a door. Reading
// the stored level and tuning the clown come with the difficulty work.
#include "game/framework/GameTypes.h"

namespace game {

class LoadDifficulty : public Component {
public:
    float doorNoiseDistance = 0;  // a door farther than this from the clown is not heard

    LB_COMPONENT(LoadDifficulty, lb::Component, (doorNoiseDistance), ())
};

}  // namespace game
