#pragma once
// Starts the engine's online services; nothing waits for them.
#include "game/framework/GameTypes.h"

namespace game {

class InitEngineServices : public Component {
protected:
    void Start() override;

public:
    LB_COMPONENT(InitEngineServices, lb::Component, (), ())
};

}  // namespace game
