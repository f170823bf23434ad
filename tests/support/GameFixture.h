#pragma once
// An engine fixture with the game's tags and layers declared.
#include "game/framework/Tags.h"
#include "support/EngineFixture.h"

namespace lbtest {

class GameTest : public EngineTest {
protected:
    void ConfigureEngine(lb::Engine& e) override { game::DeclareGameTagsAndLayers(e); }
};

}  // namespace lbtest
