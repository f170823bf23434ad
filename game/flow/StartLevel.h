#pragma once
// The camera and control hand-over while the spoken introduction runs. Declared here with what
// the death sequence uses (it re-enables the component while the introduction has not ended);
// the turning, the field of view and the hand-over itself still come with the level start.
#include "game/framework/MonoCache.h"

namespace game {

class StartLevel : public MonoCache {
public:
    LB_COMPONENT(StartLevel, MonoCache, (), ())
};

}  // namespace game
