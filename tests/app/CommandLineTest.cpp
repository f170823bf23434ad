#include <gtest/gtest.h>

#include "app/CommandLine.h"

using app::ParseCommandLine;

TEST(CommandLine, GoodFlags) {
    auto r = ParseCommandLine({"--headless", "--seed", "42", "--frames=10", "--scene", "Demo", "--data-dir", "/tmp/x",
                               "--content-dir", "/tmp/c"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_TRUE(r.options.seedGiven);
    EXPECT_EQ(r.options.seed, 42u);
    EXPECT_EQ(r.options.frames, 10);
    EXPECT_EQ(r.options.scene, "Demo");
    EXPECT_EQ(r.options.dataDir, "/tmp/x");
    EXPECT_EQ(r.options.contentDir, "/tmp/c");
    EXPECT_TRUE(ParseCommandLine({"--help"}).options.help);
}

TEST(CommandLine, BadFlagsNameTheProblem) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--fly"}, "unknown option \"--fly\""},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "-3"}, "--seed expects a whole number >= 0, got \"-3\""},
        {{"--seed", "12abc"}, "--seed expects a whole number >= 0"},
        {{"--frames", "0"}, "--frames expects a whole number > 0"},
        {{"--frames", "--headless"}, "--frames needs a value"},
        {{"--scene="}, "--scene expects a scene name"},
        {{"--headless=yes"}, "unknown option"},
    };
    for (const auto& c : cases) {
        auto r = ParseCommandLine(c.args);
        EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
    }
}
