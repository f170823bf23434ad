#pragma once
// An engine fixture with the game's tags and layers declared and its navigation bake set up.
#include "game/framework/Tags.h"
#include "game/prefabs/ClownPrefab.h"
#include "support/EngineFixture.h"

namespace lbtest {

class GameTest : public EngineTest {
protected:
    void ConfigureEngine(lb::Engine& e) override {
        game::DeclareGameTagsAndLayers(e);
        game::FitNavigationToClown(e);
    }
};

}  // namespace lbtest
