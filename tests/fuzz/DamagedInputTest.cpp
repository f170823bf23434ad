// Damaged files of the kinds that once crashed or hung the game: nesting deep enough to overflow
// the stack and files far larger than real ones. Each reader refuses them with a message.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/scenario/Scenario.h"
#include "game/scenes/LevelLayout.h"
#include "game/ui/LanguageFile.h"

using namespace lb;

namespace {

std::string Nested(int depth, const char* open = "[", const char* close = "]") {
    std::string s;
    for (int i = 0; i < depth; ++i) s += open;
    for (int i = 0; i < depth; ++i) s += close;
    return s;
}

TEST(JsonLimits, NestingIsCountedOutsideStringsOnly) {
    const JsonLimits limits{1u << 20, 4};
    EXPECT_EQ(JsonBeyondLimits(R"({"a": [[["[[[[[[{{{{\"[["]]]})", limits), "");
    EXPECT_EQ(JsonBeyondLimits(R"({"a": [[[[1]]]]})", limits), "nested deeper than 4 levels");
    int line = 0;
    EXPECT_NE(JsonBeyondLimits("{\n\"a\":\n[[[[[1]]]]]}", limits, &line), "");
    EXPECT_EQ(line, 3);
    EXPECT_NE(JsonBeyondLimits(std::string(2u << 20, ' '), limits), "");
    std::string why;
    EXPECT_FALSE(ParseJsonText("{\"a\": 1e999}", why));  // a number beyond a double: refused, not thrown
    EXPECT_NE(why.find("not valid JSON"), std::string::npos);
}

// 200,000 nested arrays (400 KB) in the places that used to overflow the stack.
TEST(JsonLimits, EveryReaderRefusesDeepNestingWithAMessage) {
    const std::string deep = Nested(200000);
    {
        SCOPED_TRACE("level layout parameters");
        std::string text = R"({"name": "L", "objects": [{"prefab": "Box", "name": "B", "parameters": {"p": )" + deep + "}}]}";
        try {
            game::LevelLayout::Parse(text);
            ADD_FAILURE() << "accepted";
        } catch (const game::LayoutError& e) {
            EXPECT_NE(std::string(e.what()).find("nested deeper than"), std::string::npos) << e.what();
        }
    }
    for (const std::string& scenario :
         {R"({"scene": "MenuStandIn", "steps": [)" + deep + "]}",
          R"({"scene": "MenuStandIn", "steps": [{"expect": "scene", "equals": )" + Nested(100000) + "}]}"}) {
        ScenarioError error;
        EXPECT_FALSE(ParseScenario(scenario, error));
        EXPECT_NE(error.reason.find("nested deeper than"), std::string::npos) << error.reason;
    }
    std::string error;
    EXPECT_FALSE(game::LanguageFile::Parse(R"({"translateGameplay": )" + deep + "}", &error, nullptr));
    EXPECT_NE(error.find("nested deeper than"), std::string::npos) << error;
    Log log;
    log.SetEchoLevel(99);
    auto ctl = AnimatorController::FromJsonText(R"({"name": "c", "states": )" + deep + "}", "deep.json", log);
    ASSERT_TRUE(ctl);
    EXPECT_TRUE(ctl->states.empty());
    EXPECT_TRUE(log.Contains("nested deeper than", LogLevel::Warning));
}

// A name of the wrong kind used to abort the program; a frame rate beyond the runner's counters.
TEST(ScenarioBounds, RefusesWhatWouldAbortOrOverflow) {
    ScenarioError error;
    EXPECT_FALSE(ParseScenario(R"({"name": 5, "scene": "MenuStandIn", "steps": []})", error));
    EXPECT_EQ(error.reason, "\"name\" must be a text");
    EXPECT_FALSE(ParseScenario(R"({"scene": "MenuStandIn", "fps": 1e300, "steps": []})", error));
    EXPECT_NE(error.reason.find("\"fps\" must be a number > 0 and at most 1000"), std::string::npos);
}

}  // namespace
