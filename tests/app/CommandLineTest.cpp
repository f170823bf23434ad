/*
 * Checks the command-line parser through argument lists without a program name, reading back
 * either the options or the error text. The last test leaves the parser alone and works on real
 * folders and a real ended process, to see which data folders a new scenario run clears away.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "app/CommandLine.h"

using app::ParseCommandLine;

TEST(CommandLine, GoodFlags) {
    // Mixes both spellings, a value as the next argument and a value after "=".
    auto r = ParseCommandLine({"--headless", "--seed", "42", "--frames=10", "--scene", "Demo", "--data-dir", "/tmp/x",
                               "--content-dir", "/tmp/c"});
    // An empty error means success; the options are worth reading only then.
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

TEST(CommandLine, BotGoalAndDifficulty) {
    // A difficulty of -1 means none was given. Words and digits end up as the same kind of number:
    // "easy" is 1, "hard" is 3.
    struct Case {
        std::vector<std::string> args;
        std::string bot;
        int difficulty;
    } cases[] = {
        {{"--bot", "main"}, "main", -1},
        {{"--bot=main-good", "--difficulty", "hard"}, "main-good", 3},
        {{"--headless", "--bot", "any", "--seed", "7", "--difficulty=0"}, "any", 0},
        {{"--bot", "ladder", "--difficulty", "easy"}, "ladder", 1},
    };
    for (const auto& c : cases) {
        auto r = ParseCommandLine(c.args);
        ASSERT_EQ(r.error, "") << c.args[0];
        EXPECT_EQ(r.options.bot, c.bot);
        EXPECT_EQ(r.options.difficulty, c.difficulty);
    }
}

TEST(CommandLine, BadFlagsNameTheProblem) {
    // Each message is a fragment of the error, not the whole. Some neighbouring cases differ on
    // purpose: "-3" is taken as a value and fails as a number, while "--headless" after "--frames"
    // means the value is missing. "Hard" fails because the words are case-sensitive.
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
        {{"--difficulty", "4"}, "--difficulty expects 0, 1, 2, 3 or ghost, easy, normal, hard, got \"4\""},
        {{"--record", "a.lbr", "--replay", "b.lbr"}, "--record and --replay do not go together"},
        {{"--replay", "b.lbr", "--scene", "House"}, "--replay plays the recording's own scene"},
        {{"--replay", "b.lbr", "--seed", "4"}, "it takes no --scene, --scenario, --seed, --difficulty or --bot"},
        {{"--record", "a.lbr", "--scenario", "s.json"}, "a scenario also places and sets objects"},
        {{"--bot", "roof"}, "--bot expects one of main, main-good, elevator, ladder, secret, any, got \"roof\""},
        {{"--bot"}, "--bot needs a value"},
        {{"--bot", "main", "--difficulty", "Hard"}, "--difficulty expects"},
        {{"--bot", "main", "--scenario", "x.json"}, "--bot and --scenario cannot run together"},
    };
    for (const auto& c : cases) {
        auto r = ParseCommandLine(c.args);
        EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
    }
}

// A scenario run that crashed left its data folder behind: the next run clears it, and only it.
TEST(ScenarioDataDir, FoldersOfRunsThatAreGoneAreRemoved) {
    // The process id keeps test runs going on side by side apart; the removal clears what an
    // earlier run with the same id may have left.
    auto tmp = std::filesystem::temp_directory_path() / ("lb-scenario-dirs-" + std::to_string(::getpid()));
    std::filesystem::remove_all(tmp);
    std::filesystem::create_directories(tmp);
    // Makes an id that belongs to no running process. The child leaves by _exit so that it does
    // not run the test program's exit handlers, and waitpid reaps it, since an unreaped child
    // still counts as an existing process.
    pid_t gone = fork();
    if (gone == 0) _exit(0);
    waitpid(gone, nullptr, 0);
    const auto stale = tmp / ("lastballoon-scenario-" + std::to_string(gone) + "-abcdef");
    // The parent process outlives this test, so its id stands for another run still in progress.
    const auto live = tmp / ("lastballoon-scenario-" + std::to_string(::getppid()) + "-abcdef");
    // With no process id in the name, nothing shows that its run is over, so it has to stay.
    const auto other = tmp / "lastballoon-scenario-notapid";
    // The inner folder makes each one non-empty, so clearing the stale one takes a recursive
    // removal.
    for (const auto& d : {stale, live, other}) std::filesystem::create_directories(d / "cache");
    std::string made = app::MakeScenarioDataDir(tmp.string());
    ASSERT_FALSE(made.empty());
    EXPECT_TRUE(std::filesystem::is_directory(made));
    // rfind from position 0 finds the text only at the start, so 0 means the name begins with this
    // process's own prefix.
    EXPECT_EQ(std::filesystem::path(made).filename().string().rfind("lastballoon-scenario-" + std::to_string(::getpid()) + "-", 0), 0u);
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(live));
    EXPECT_TRUE(std::filesystem::exists(other));
    std::filesystem::remove_all(tmp);
}
