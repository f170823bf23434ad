#include "engine/scenario/Scenario.h"
#include "game/Game.h"
#include "game/player/PlayReporter.h"
#include "support/EngineFixture.h"

using namespace lb;

namespace {

class ScenarioTest : public lbtest::EngineTest {
protected:
    void ConfigureEngine(Engine& e) override { game::RegisterGame(e); }
    ScenarioReport RunText(const std::string& text) {
        ScenarioError err;
        auto s = ParseScenario(text, err);
        EXPECT_TRUE(s) << err.reason;
        ScenarioRunner runner(*engine);
        game::PrepareScenarioRunner(runner);
        return runner.Run(*s);
    }
};

std::string Describe(const ScenarioReport& r) { return r.ToJson().dump(2); }

// Every scenario the game ships runs as a test.
TEST_F(ScenarioTest, ShippedScenariosPass) {
    // The headless demo's tour is a scenario too: it must keep working as the game changes.
    std::vector<std::string> files;
    for (const char* folder : {"scenarios", "demo"})
        for (const auto& f : engine->assets().List(folder, ".json")) files.push_back(std::string(folder) + "/" + f);
    ASSERT_GT(files.size(), 1u);
    for (const auto& f : files) {
        // Each one starts as a fresh install in a fresh process: no language or record stored by the
        // one before, and no counters (deaths, the chosen difficulty) left over from it.
        AppState::ResetAll();
        dataDir = lbtest::MakeTempDir("scenario");
        RestartEngine();
        auto text = engine->assets().ReadText(f);
        ASSERT_TRUE(text) << f;
        ScenarioError err;
        auto s = ParseScenario(*text, err);
        ASSERT_TRUE(s) << err.Describe(f);
        game::PlayReporter::NarrateEveryScene(*engine);  // as the runner does: the tour checks the narration
        ScenarioRunner runner(*engine);
        game::PrepareScenarioRunner(runner);
        ScenarioReport r = runner.Run(*s);
        EXPECT_TRUE(r.passed) << f << "\n" << Describe(r);
    }
}

// The tour checks English texts: it still passes for a player who has chosen German, and it
// leaves no language of its own choosing unannounced: an unknown one is a malformed scenario.
TEST_F(ScenarioTest, AScenarioPlaysInTheLanguageItWasWrittenIn) {
    engine->prefs().SetInt("Language", 10);  // german.json
    auto text = engine->assets().ReadText("demo/tour.json");
    ASSERT_TRUE(text);
    ScenarioError err;
    auto tour = ParseScenario(*text, err);
    ASSERT_TRUE(tour) << err.reason;
    EXPECT_EQ(tour->language, "english");
    game::PlayReporter::NarrateEveryScene(*engine);
    ScenarioRunner runner(*engine);
    game::PrepareScenarioRunner(runner);
    ScenarioReport r = runner.Run(*tour);
    EXPECT_TRUE(r.passed) << Describe(r);

    ScenarioReport unknown = RunText(R"js({"scene": "Demo", "language": "klingon", "steps": []})js");
    EXPECT_TRUE(unknown.malformed);
    ASSERT_FALSE(unknown.steps.empty());
    EXPECT_NE(unknown.steps[0].detail.find("no language \"klingon\""), std::string::npos) << unknown.steps[0].detail;
    EXPECT_NE(unknown.steps[0].detail.find("german"), std::string::npos) << "it lists the languages there are";
}

TEST_F(ScenarioTest, AFailedExpectationSaysWhatWasFound) {
    ScenarioReport r = RunText(R"js({"scene": "Demo", "steps": [
        {"expect": "exists", "object": "Key(Clone)", "equals": false},
        {"expect": "scene", "equals": "Demo"}
    ]})js");
    EXPECT_FALSE(r.passed);
    EXPECT_FALSE(r.malformed);
    ASSERT_EQ(r.steps.size(), 3u);
    EXPECT_EQ(r.steps[1].line, 2);
    EXPECT_EQ(r.steps[1].detail, "expected false, got true");
    EXPECT_TRUE(r.steps[2].ok);
}

TEST_F(ScenarioTest, MalformedFilesNameTheLineAndReason) {
    struct Case {
        const char* text;
        int line;
        const char* reason;
    } cases[] = {
        {"{\n\"scene\": \"Demo\",\n\"steps\": [\n{\"do\": \"wait\" \"frames\": 1}]}", 4, "not valid JSON"},
        {"{\"steps\": []}", 1, "\"scene\""},
        {"{\"scene\": \"Demo\", \"steps\": [\n{\"do\": \"wait\"},\n{\"neither\": 1}\n]}", 3, "either \"do\" or \"expect\""},
        {"{\"scene\": \"Demo\", \"seed\": -1, \"steps\": []}", 1, "\"seed\""},
    };
    for (const auto& c : cases) {
        ScenarioError err;
        EXPECT_FALSE(ParseScenario(c.text, err)) << c.text;
        EXPECT_EQ(err.line, c.line) << c.text;
        EXPECT_NE(err.reason.find(c.reason), std::string::npos) << err.reason;
    }
    // Understood as JSON but not as steps: reported as malformed by the runner.
    ScenarioReport r = RunText("{\"scene\": \"Demo\", \"steps\": [\n{\"do\": \"wait\", \"frames\": 1},\n{\"do\": \"fly\"}]}");
    EXPECT_TRUE(r.malformed);
    EXPECT_EQ(r.steps.back().line, 3);
    EXPECT_NE(r.steps.back().detail.find("unknown action \"fly\""), std::string::npos);
    ScenarioReport r2 = RunText(R"js({"scene": "Demo", "steps": [{"expect": "field", "object": "Reporter", "component": "NoSuchClass", "field": "x", "equals": 1}]})js");
    EXPECT_TRUE(r2.malformed);
}

TEST_F(ScenarioTest, StepsCanSetFieldsAndCheckPreferences) {
    // The scenario's own language replaces the stored one before the scene loads.
    engine->prefs().SetInt("Language", 1);
    ScenarioReport r = RunText(R"js({"scene": "Demo", "language": "ukrainian", "steps": [
        {"do": "set", "object": "Reporter", "component": "DemoReporter", "field": "interval", "value": 0.25},
        {"do": "wait", "seconds": 2.1},
        {"expect": "field", "object": "Reporter", "component": "DemoReporter", "field": "reports", "greater": 3},
        {"expect": "pref", "key": "Language", "equals": 4},
        {"expect": "pref", "key": "Difficulty", "absent": true}
    ]})js");
    EXPECT_TRUE(r.passed) << Describe(r);
}

}  // namespace
