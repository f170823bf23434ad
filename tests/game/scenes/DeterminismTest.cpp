// A run of the house can be replayed from its seed and inputs: the demo bot, played twice with
// the same seed, leaves every described field of every object the same; another seed does not.
// The bot's run draws the clown's and the player's footstep clips, which leave nothing behind,
// and the patrol point the respawn sends the clown to (one of five), which does: one seed in five
// ends like seed 11, and 12 is not one of them.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/StateHash.h"
#include "engine/scenario/Scenario.h"
#include "game/Game.h"
#include "support/EngineFixture.h"

namespace {

class DeterminismTest : public lbtest::EngineTest {
protected:
    void ConfigureEngine(lb::Engine& e) override { game::RegisterGame(e); }

    // Plays the demo bot up to the moment it would press the escape button (the house is still
    // loaded then), with `seed`, in a fresh process state; the hash of the house at that moment.
    uint64_t PlayBot(uint64_t seed) {
        lb::AppState::ResetAll();
        dataDir = lbtest::MakeTempDir("determinism");
        RestartEngine();
        auto text = engine->assets().ReadText("demo/first_floor_bot.json");
        EXPECT_TRUE(text);
        lb::ScenarioError err;
        auto bot = lb::ParseScenario(text.value_or(""), err);
        EXPECT_TRUE(bot) << err.reason;
        if (!bot) return 0;
        auto escape = std::find_if(bot->steps.begin(), bot->steps.end(), [](const lb::ScenarioStep& s) {
            return s.fields.value("do", "") == "press" && s.fields.value("object", "") == "EscapeButton";
        });
        EXPECT_NE(escape, bot->steps.end());
        bot->steps.erase(escape, bot->steps.end());
        bot->seed = seed;
        lb::ScenarioRunner runner(*engine);
        lb::ScenarioReport report = runner.Run(*bot);
        EXPECT_TRUE(report.passed) << report.ToJson().dump(2);
        lb::Scene* house = engine->activeScene();
        EXPECT_EQ(house->name(), "House");
        return lb::StateHash(*house);
    }
};

TEST_F(DeterminismTest, TheSameSeedPlaysTheHouseTheSameWayAndAnotherDoesNot) {
    const uint64_t first = PlayBot(11);
    ASSERT_NE(first, 0u);
    EXPECT_EQ(PlayBot(11), first);
    EXPECT_NE(PlayBot(12), first);
}

}  // namespace
