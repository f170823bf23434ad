#include <gtest/gtest.h>

#include "game/Game.h"
#include "game/bot/BotRun.h"
#include "support/EngineFixture.h"

using namespace game::bot;

namespace {

class BotRunTest : public lbtest::EngineTest {
protected:
    void ConfigureEngine(lb::Engine& e) override { game::RegisterGame(e); }
    BotResult Run(BotGoal goal, uint64_t runSeed, int difficulty) {
        seed = runSeed;
        RestartEngine();
        BotOptions o;
        o.goal = goal;
        o.difficulty = difficulty;
        o.maxSimSeconds = 8 * 60;
        o.tell = [this](const std::string& what) { told += what + "\n"; };
        return RunBot(*engine, o);
    }
    std::string told;
};

// From the menu through the whole chain of the main exit: keys, the crawlway, the kitchen, the
// code read off a note and typed, the grate, the planks and the exit key, by controls alone.
TEST_F(BotRunTest, EscapesByTheMainDoorFromTheMenu) {
    for (uint64_t s : {5u, 11u}) {
        told.clear();
        BotResult r = Run(BotGoal::Main, s, 0);
        EXPECT_TRUE(r.escaped) << "seed " << s << ": " << r.ToJson().dump() << "\n" << told;
        EXPECT_EQ(r.exitType, 0);
        EXPECT_EQ(r.ending, "bad");
        EXPECT_EQ(r.seed, s);
        EXPECT_GT(r.simSeconds, 30);
        EXPECT_NE(told.find("reads the code"), std::string::npos) << told;
    }
}

// A goal the bot has no chain for ends the run as stuck, not as an escape, and says so.
TEST_F(BotRunTest, AGoalWithoutAPlanIsNoEscape) {
    BotOptions o;
    o.goal = BotGoal::Secret;
    o.difficulty = 0;
    BotResult r = RunBot(*engine, o);
    EXPECT_FALSE(r.escaped);
    EXPECT_EQ(r.outcome, "stuck");
    EXPECT_EQ(r.exitType, -1);
    const auto j = r.ToJson();
    for (const char* key : {"goal", "escaped", "exit_type", "ending", "deaths", "tickets_used", "simulated_seconds",
                            "wall_seconds", "seed", "death_places", "stuck"})
        EXPECT_TRUE(j.contains(key)) << key;
    // The soak marks where a run gave up on its floor plans.
    ASSERT_TRUE(j["stuck"].is_array());
    EXPECT_EQ(j["stuck"].size(), 3u);
    EXPECT_TRUE(j["death_places"].is_array());
}

TEST(BotGoal, NamesRoundTripAndEndingsCount) {
    for (const char* name : {"main", "main-good", "elevator", "ladder", "secret", "any"}) {
        auto g = ParseBotGoal(name);
        ASSERT_TRUE(g) << name;
        EXPECT_STREQ(BotGoalName(*g), name);
    }
    EXPECT_FALSE(ParseBotGoal("Main"));
    EXPECT_TRUE(GoalReached(BotGoal::Main, 0, false));
    EXPECT_FALSE(GoalReached(BotGoal::MainGood, 0, false));
    EXPECT_TRUE(GoalReached(BotGoal::MainGood, 0, true));
    EXPECT_FALSE(GoalReached(BotGoal::Ladder, 0, true));
    EXPECT_TRUE(GoalReached(BotGoal::Any, 3, false));
}

}  // namespace
