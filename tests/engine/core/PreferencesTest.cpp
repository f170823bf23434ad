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
    const char* bad[] = {"{not json", "[1, 2]", R"({"int": {"Language": "three"}})", R"({"int": {"Big": 99999999999}})"};
    for (const char* text : bad) {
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
    // A directory where the temporary file would go makes the write fail.
    std::filesystem::create_directory(dataDir / "preferences.json.tmp");
    engine->prefs().SetInt("Language", 5);
    EXPECT_FALSE(engine->prefs().Save());
    EXPECT_TRUE(Logged("Could not save preferences", LogLevel::Error));
    std::filesystem::remove_all(dataDir / "preferences.json.tmp");
    RestartEngine();
    EXPECT_EQ(engine->prefs().GetInt("Language"), 2);
}
