/*
 * Checks what scenarios can do with state that outlives a scene: stored preferences and the events
 * sent to platform services. Preference steps write typed values, PrefReader picks them up when
 * its scene starts, and the first test then restarts the engine to see what was saved. Event
 * checks search what was logged through the analytics service, by name and by a subset of
 * parameters. Run works on the fixture's engine, so stored values and sent events carry over
 * between runs in the same test.
 */
#include "engine/platform/Platform.h"
#include "engine/scenario/Scenario.h"
#include "support/EngineFixture.h"

using namespace lb;

namespace {

// Reads its preference once, when its scene starts, as the game's settings readers do.
class PrefReader : public Component {
public:
    // The starting values equal the fallbacks that Start passes, so a key that is missing or
    // stored with another type shows as -1 or "unset".
    float difficulty = -1;
    int language = -1;
    std::string minutes = "unset";

protected:
    // Runs once per scene load, so a preference written later is not seen until the scene is
    // loaded again.
    void Start() override {
        difficulty = engine().prefs().GetFloat("Difficulty", -1);
        language = engine().prefs().GetInt("Language", -1);
        minutes = engine().prefs().GetString("Minutes", "unset");
    }

public:
    LB_COMPONENT(PrefReader, lb::Component, (difficulty, language, minutes), ())
};
LB_REGISTER(PrefReader)

void BuildPrefRoom(Scene& s) { s.CreateObject("Reader")->AddComponent<PrefReader>(); }

class ScenarioStoredStateTest : public lbtest::EngineTest {
protected:
    void ConfigureEngine(Engine& e) override { e.RegisterScene("PrefRoom", BuildPrefRoom); }

    ScenarioReport Run(const std::string& steps) {
        ScenarioError err;
        auto s = ParseScenario("{\"scene\": \"PrefRoom\", \"steps\": [\n" + steps + "\n]}", err);
        EXPECT_TRUE(s) << err.reason;
        // Reached when parsing failed; the expectation above only records the failure, and there
        // is no scenario to run.
        if (!s) return {};
        ScenarioRunner runner(*engine);
        return runner.Run(*s);
    }
};

std::string Describe(const ScenarioReport& r) { return r.ToJson().dump(2); }

// The stored type decides whether a typed reader finds the value: a whole number written for a
// float key must be stored as a float, or the reader falls back to its default.
TEST_F(ScenarioStoredStateTest, WritesTypedPreferencesThatTheNextSceneAndTheNextSessionRead) {
    // The first read of difficulty expects -1 because the reader started before the steps wrote
    // anything; after the load step it finds 2. Without a "type", the form of the value decides: 7
    // is stored as an int, 1.5 as a float and "03" as text with its leading zero. With "type":
    // "int", 1.0 is accepted because it is whole.
    ScenarioReport r = Run(R"js(
        {"do": "pref", "key": "Difficulty", "value": 2, "type": "float"},
        {"do": "pref", "key": "Language", "value": 7},
        {"do": "pref", "key": "Minutes", "value": "03"},
        {"do": "pref", "key": "Sensitivity", "value": 1.5},
        {"do": "pref", "key": "Ending", "value": 1.0, "type": "int"},
        {"do": "pref", "key": "Seconds", "value": "09", "type": "string"},
        {"expect": "field", "object": "Reader", "component": "PrefReader", "field": "difficulty", "equals": -1},
        {"do": "load", "scene": "PrefRoom"},
        {"expect": "field", "object": "Reader", "component": "PrefReader", "field": "difficulty", "equals": 2},
        {"expect": "field", "object": "Reader", "component": "PrefReader", "field": "language", "equals": 7},
        {"expect": "field", "object": "Reader", "component": "PrefReader", "field": "minutes", "equals": "03"},
        {"expect": "pref", "key": "Difficulty", "equals": 2}
    )js");
    EXPECT_TRUE(r.passed) << Describe(r);

    // A fresh session can only know values that were saved. The reference below has to be taken
    // after this call, since it belongs to the new engine's preferences.
    RestartEngine();
    const auto& v = engine->prefs().values();
    // The literals carry the stored type as well as the number: 2.0f for Difficulty although its
    // step wrote 2, and the int 1 for Ending although its step wrote 1.0.
    struct Want {
        const char* key;
        Preferences::Value value;
    } wants[] = {{"Difficulty", 2.0f}, {"Language", 7},          {"Minutes", std::string("03")},
                 {"Sensitivity", 1.5f}, {"Ending", 1},            {"Seconds", std::string("09")}};
    for (const Want& w : wants) {
        auto it = v.find(w.key);
        // Stops here when the key is missing, since the next line dereferences the iterator.
        ASSERT_NE(it, v.end()) << w.key << " was not saved";
        EXPECT_EQ(it->second, w.value) << w.key;
    }
}

// A type is checked, not converted to: the text "2" is refused for a float and the number 2 for a
// string. Ranges are checked too: 3000000000 is above the largest 32-bit int, 2147483647, and
// 1e300 is far above the largest float, about 3.4e38.
TEST_F(ScenarioStoredStateTest, MalformedPreferenceStepsNameTheReasonAndStoreNothing) {
    struct Case {
        const char* step;
        const char* reason;
    } cases[] = {
        {R"({"do": "pref", "value": 1})", "\"key\" (a text) is missing"},
        {R"({"do": "pref", "key": "", "value": 1})", "\"key\" must not be empty"},
        {R"({"do": "pref", "key": "Difficulty"})", "\"value\" is missing"},
        {R"({"do": "pref", "key": "Difficulty", "value": true})", "must be a number or a text"},
        {R"({"do": "pref", "key": "Difficulty", "value": [1]})", "must be a number or a text"},
        {R"({"do": "pref", "key": "Difficulty", "value": 1, "type": "double"})", "\"type\" must be"},
        {R"({"do": "pref", "key": "Difficulty", "value": "2", "type": "float"})", "must be a number for \"type\": \"float\""},
        {R"({"do": "pref", "key": "Difficulty", "value": 2, "type": "string"})", "must be a text"},
        {R"({"do": "pref", "key": "Difficulty", "value": 2.5, "type": "int"})", "whole number"},
        {R"({"do": "pref", "key": "Difficulty", "value": 3000000000, "type": "int"})", "range of an int"},
        {R"({"do": "pref", "key": "Difficulty", "value": 1e300})", "range of a float"},
    };
    for (const Case& c : cases) {
        ScenarioReport r = Run(std::string(c.step) + ",\n{\"expect\": \"scene\", \"equals\": \"PrefRoom\"}");
        EXPECT_TRUE(r.malformed) << c.step;
        // The load and the bad step; the scene check that follows it would pass, so a third entry
        // would mean the run went on.
        ASSERT_EQ(r.steps.size(), 2u) << c.step << "\n" << Describe(r);
        EXPECT_EQ(r.steps.back().line, 2) << c.step;
        EXPECT_NE(r.steps.back().detail.find(c.reason), std::string::npos) << c.step << "\n" << r.steps.back().detail;
        // All cases share one engine, so a value stored by one bad step would also fail this check
        // in the cases after it.
        EXPECT_FALSE(engine->prefs().HasKey("Difficulty")) << c.step;
    }
}

// A report the game sends is found by its name and the parameters that matter; a miss says what
// was sent instead.
TEST_F(ScenarioStoredStateTest, ServiceEventsAreFoundByNameAndParameters) {
    // The events are logged before any scenario runs and every case searches the same three, so a
    // run's scene load must not clear them.
    Analytics& analytics = PlatformServices::Of(*engine).analytics();
    analytics.LogEvent("game_over", {{"difficulty_id", 2}, {"death_amount", 3}});
    analytics.LogEvent("game_over", {{"difficulty_id", 1}, {"death_amount", 0}});
    analytics.LogEvent("win_game", {{"final_name", "FinalGood"}, {"minutes_to_win", 1.0}});
    // Parameters match as a subset, but all within one event. Asking for difficulty 1 finds one of
    // the two "game_over" events, while death amount 2 with difficulty 2 finds none, as the events
    // hold 3 with 2 and 0 with 1. Numbers compare by value, so 1 matches the logged 1.0.
    struct Case {
        const char* step;
        const char* failure;  // "" when it holds
    } cases[] = {
        {R"({"expect": "event", "event": "game_over"})", ""},
        {R"({"expect": "event", "event": "game_over", "parameters": {"death_amount": 3, "difficulty_id": 2}})", ""},
        {R"({"expect": "event", "event": "game_over", "parameters": {"difficulty_id": 1}, "count": 1})", ""},
        {R"({"expect": "event", "event": "game_over", "count": 2})", ""},
        {R"({"expect": "event", "event": "win_game", "parameters": {"final_name": "FinalGood", "minutes_to_win": 1}})", ""},
        {R"({"expect": "event", "event": "selected_difficulty", "count": 0})", ""},
        {R"({"expect": "event", "event": "game_over", "parameters": {"death_amount": 2, "difficulty_id": 2}})",
         "no analytics event \"game_over\" with {\"death_amount\":2,\"difficulty_id\":2}; sent with [{\"death_amount\":3,\"difficulty_id\":2},{\"death_amount\":0,\"difficulty_id\":1}]"},
        {R"({"expect": "event", "event": "game_over", "parameters": {"level": 2}})", "no analytics event \"game_over\" with {\"level\":2}"},
        {R"({"expect": "event", "event": "game_over", "count": 1})", "expected 1 analytics event \"game_over\", got 2"},
        {R"({"expect": "event", "event": "game_over", "service": "attribution"})", "no attribution event \"game_over\"; none was sent"},
        {R"({"expect": "event", "event": "win_game", "parameters": {"final_name": "FinalBad"}})", "no analytics event \"win_game\""},
    };
    for (const Case& c : cases) {
        ScenarioReport r = Run(c.step);
        EXPECT_FALSE(r.malformed) << c.step << "\n" << Describe(r);
        ASSERT_EQ(r.steps.size(), 2u) << c.step;
        // Holding and failing cases share the loop, so the verdict is compared with whether the
        // case names a failure.
        EXPECT_EQ(r.passed, std::string(c.failure).empty()) << c.step << "\n" << Describe(r);
        EXPECT_NE(r.steps.back().detail.find(c.failure), std::string::npos) << c.step << "\n" << r.steps.back().detail;
    }
    // A missing name, parameters that are not an object and a negative count are mistakes in the
    // step itself, so they are malformed and not merely failed.
    for (const char* bad : {R"({"expect": "event"})", R"({"expect": "event", "event": "game_over", "parameters": [1]})",
                            R"({"expect": "event", "event": "game_over", "count": -1})"})
        EXPECT_TRUE(Run(bad).malformed) << bad;
}

}  // namespace
