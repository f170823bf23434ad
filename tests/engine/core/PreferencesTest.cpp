#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

#include "support/EngineFixture.h"

using namespace lb;

class PreferencesTest : public lbtest::EngineTest {};

TEST_F(PreferencesTest, ValuesSurviveARestartWithTheirTypes) {
    Preferences& p = engine->prefs();
    p.SetInt("Language", 3);
    p.SetFloat("Difficulty", 2.5f);
    p.SetFloat("Sensitivity", 0.1f);
    p.SetString("Minutes", "7");
    ASSERT_TRUE(p.Save());
    RestartEngine();
    Preferences& q = engine->prefs();
    EXPECT_EQ(q.GetInt("Language"), 3);
    EXPECT_EQ(q.GetFloat("Difficulty"), 2.5f);
    EXPECT_EQ(q.GetFloat("Sensitivity"), 0.1f);  // floats round-trip exactly
    EXPECT_EQ(q.GetString("Minutes"), "7");
    EXPECT_TRUE(q.HasKey("Minutes"));
    EXPECT_FALSE(q.HasKey("minutes"));  // keys are case-sensitive
    EXPECT_EQ(q.GetInt("Absent", 42), 42);
    // Read with the wrong type: default, with a note in the log.
    EXPECT_EQ(q.GetInt("Difficulty", -1), -1);
    EXPECT_TRUE(Logged("another type", LogLevel::Warning));
    // Setting with another type replaces the value.
    q.SetString("Language", "x");
    EXPECT_EQ(q.GetString("Language"), "x");
    EXPECT_FALSE(std::filesystem::exists(dataDir / "preferences.json.tmp"));
}

TEST_F(PreferencesTest, UnsavedWritesAreNotOnDisk) {
    engine->prefs().SetInt("TicketHelp", 1);
    RestartEngine();
    EXPECT_FALSE(engine->prefs().HasKey("TicketHelp"));
}

TEST_F(PreferencesTest, CorruptFilesAreSetAsideAndTheGameStartsFromDefaults) {
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    const std::string huge = "{\"string\": {\"Pad\": \"" + std::string(Preferences::kMaxFileBytes, 'x') + "\"}}";
    const std::string bad[] = {"{not json", "[1, 2]", deep, huge};
    for (const std::string& text : bad) {
        engine.reset();
        for (auto& e : std::filesystem::directory_iterator(dataDir)) std::filesystem::remove(e.path());
        std::ofstream(dataDir / "preferences.json") << text;
        RestartEngine();
        EXPECT_TRUE(engine->prefs().values().empty()) << text;
        EXPECT_TRUE(Logged("set aside", LogLevel::Warning)) << text;
        bool aside = false;
        for (auto& e : std::filesystem::directory_iterator(dataDir))
            aside |= e.path().filename().string().find("preferences.json.corrupt-") == 0;
        EXPECT_TRUE(aside) << text;
        // The game goes on and can save again.
        engine->prefs().SetInt("Language", 1);
        EXPECT_TRUE(engine->prefs().Save());
    }
}

TEST_F(PreferencesTest, AFailedSaveKeepsThePreviousFile) {
    engine->prefs().SetInt("Language", 2);
    ASSERT_TRUE(engine->prefs().Save());
    // A full disk, as far as this process can tell: no write may grow a file past 16 bytes.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 16;
    setrlimit(RLIMIT_FSIZE, &small);
    engine->prefs().SetInt("Language", 5);
    const bool saved = engine->prefs().Save();
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_FALSE(saved);
    EXPECT_TRUE(Logged("Could not save preferences", LogLevel::Error));
    RestartEngine();
    EXPECT_EQ(engine->prefs().GetInt("Language"), 2);
    for (auto& e : std::filesystem::directory_iterator(dataDir))  // no temporary file is left behind
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

// One bad value costs that value only, and the message says which key, what it held and what was
// expected.
TEST_F(PreferencesTest, AValueOfTheWrongTypeIsDroppedAndTheRestKept) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {R"({"int": {"Language": 3}, "float": {"Difficulty": "hard"}})",
         R"("Difficulty" in "float" has the wrong type: found string, expected a number)"},
        {R"({"int": {"Language": 3, "Record": 1.5}})", R"("Record" in "int" has the wrong type: found a number with a fraction, expected a whole number)"},
        {R"({"int": {"Language": 3, "Big": 99999999999}})", R"("Big" in "int" is 99999999999, beyond the range of an int)"},
        {R"({"int": {"Language": 3}, "string": {"Name": null}})", R"("Name" in "string" has the wrong type: found null, expected a string)"},
        {R"({"int": {"Language": 3}, "float": [1, 2]})", R"(the section "float" is array, expected an object)"},
        {R"({"int": {"Language": 3}, "bool": {"On": true}})", R"(the section "bool" is not one of "int", "float", "string")"},
    };
    for (const Case& c : cases) {
        engine.reset();
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        std::ofstream(dataDir / "preferences.json") << c.text;
        RestartEngine();
        EXPECT_EQ(engine->prefs().GetInt("Language"), 3) << c.text;
        EXPECT_EQ(engine->prefs().values().size(), 1u) << c.text;
        EXPECT_TRUE(Logged(c.message, LogLevel::Warning)) << c.text;
        EXPECT_FALSE(Logged("set aside")) << c.text;
    }
}

// Something stopping the game from reading the file (here: a folder in its place) is no sign
// of damage: the player's settings are left where they are and never saved over.
TEST_F(PreferencesTest, AFileThatCannotBeReadIsLeftAlone) {
    std::filesystem::create_directories(dataDir / "preferences.json" / "inside");
    RestartEngine();
    EXPECT_TRUE(engine->prefs().values().empty());
    EXPECT_TRUE(Logged("cannot be read", LogLevel::Warning));
    engine->prefs().SetInt("Language", 4);
    EXPECT_FALSE(engine->prefs().Save());
    EXPECT_TRUE(std::filesystem::is_directory(dataDir / "preferences.json" / "inside"));
    for (auto& e : std::filesystem::directory_iterator(dataDir))
        EXPECT_EQ(e.path().filename().string().find("corrupt"), std::string::npos);
}

// Games sharing one data folder: every save succeeds, and each key ends with the value of the
// last save that changed it, whoever made it.
TEST_F(PreferencesTest, ConcurrentGamesKeepEveryLastSavedValue) {
    const auto file = dataDir / "preferences.json";
    constexpr int kGames = 4, kSaves = 40;
    std::vector<pid_t> children;
    for (int g = 0; g < kGames; ++g) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            Preferences p;
            p.Open(file, nullptr);
            int failures = 0;
            for (int i = 1; i <= kSaves; ++i) {
                p.SetInt("Game" + std::to_string(g), i);
                p.SetString("Shared", std::to_string(g) + ":" + std::to_string(i));
                failures += !p.Save();
            }
            _exit(failures);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a game failed to save";
    }
    Preferences after;
    after.Open(file, &log());
    for (int g = 0; g < kGames; ++g) EXPECT_EQ(after.GetInt("Game" + std::to_string(g)), kSaves) << g;
    EXPECT_TRUE(after.GetString("Shared").ends_with(":" + std::to_string(kSaves))) << after.GetString("Shared");
    EXPECT_FALSE(Logged("set aside"));
}

// A key changed by this game wins over the other game's value; keys it did not touch keep theirs.
TEST_F(PreferencesTest, ASaveMergesWhatAnotherGameSavedMeanwhile) {
    const auto file = dataDir / "preferences.json";
    Preferences a, b;
    a.Open(file, nullptr);
    b.Open(file, nullptr);
    a.SetInt("Language", 2);
    a.SetString("RecordEasy", "05:00");
    ASSERT_TRUE(a.Save());
    b.SetString("RecordEasy", "04:10");
    ASSERT_TRUE(b.Save());
    EXPECT_EQ(b.GetInt("Language"), 2);  // read back from a's save
    a.SetFloat("Volume", 0.5f);
    ASSERT_TRUE(a.Save());
    Preferences c;
    c.Open(file, nullptr);
    EXPECT_EQ(c.GetInt("Language"), 2);
    EXPECT_EQ(c.GetString("RecordEasy"), "04:10");
    EXPECT_EQ(c.GetFloat("Volume"), 0.5f);
    // A file damaged meanwhile adds nothing, and takes nothing this game holds.
    std::ofstream(file) << "{damaged";
    c.SetInt("TicketHelp", 1);
    ASSERT_TRUE(c.Save());
    Preferences d;
    d.Open(file, nullptr);
    EXPECT_EQ(d.GetInt("Language"), 2);
    EXPECT_EQ(d.GetInt("TicketHelp"), 1);
    EXPECT_EQ(d.values().size(), 4u);
}
