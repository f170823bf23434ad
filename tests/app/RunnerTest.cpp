// The runner as a player starts it, with the default data folder pointed at a folder of the test's
// own: the demo and a final scene opened by name leave the stored preferences as they were, the
// demo reads in its own language and says its seed without the engine's diagnostics, and a default
// folder that cannot be made is named as such (the player passed no --data-dir).
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct Outcome {
    int code = -1;
    std::string output;
};

// Runs the program with $XDG_DATA_HOME at `dataHome` (and the extra environment), stdout and
// stderr together.
Outcome Start(const fs::path& dataHome, const std::string& args, const std::string& env = "") {
    const fs::path out = lbtest::MakeTempDir("runner-output") / "output.txt";
    const std::string command = "env ALSOFT_DRIVERS=null ASAN_OPTIONS=detect_leaks=0 XDG_DATA_HOME='" + dataHome.string() +
                                "' " + env + " '" + LB_APP_BINARY + "' --headless " + args + " > '" + out.string() +
                                "' 2>&1";
    Outcome r;
    const int status = std::system(command.c_str());
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.output = ReadAll(out);
    return r;
}

// A player's store: German, a finished run of 8 s with the good ending on easy, no record yet.
fs::path PlayersStore(const fs::path& home) {
    const fs::path file = home / "lastballoon" / "preferences.json";
    fs::create_directories(file.parent_path());
    lb::Log log;
    lb::Preferences prefs;
    prefs.Open(file, &log);
    prefs.SetInt("Language", 10);
    prefs.SetString("Minutes", "00");
    prefs.SetString("Seconds", "08");
    prefs.SetInt("Ending", 1);
    prefs.SetFloat("Difficulty", 1);
    EXPECT_TRUE(prefs.Save());
    return file;
}

TEST(Runner, AFinalSceneOpenedByNameStoresNoRecord) {
    const fs::path home = lbtest::MakeTempDir("runner-final");
    const fs::path store = PlayersStore(home);
    const std::string before = ReadAll(store);
    Outcome r = Start(home, "--scene FinalGood --frames 30");
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(ReadAll(store), before) << "the player's preferences are untouched";
}

TEST(Runner, TheDemoPlaysInEnglishInAFolderOfItsOwnAndSaysItsSeed) {
    const fs::path home = lbtest::MakeTempDir("runner-demo");
    const fs::path store = PlayersStore(home);
    const std::string before = ReadAll(store);
    Outcome r = Start(home, "--seed 5", "LANG=de_DE.UTF-8");
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("(seed 5)"), std::string::npos) << r.output;
    for (const char* diagnostic : {"ShowRewardedAd", "Ad application key", "Attribution key", "Entering directory"})
        EXPECT_EQ(r.output.find(diagnostic), std::string::npos) << diagnostic;
    EXPECT_NE(r.output.find("went as planned"), std::string::npos) << r.output;
    EXPECT_EQ(ReadAll(store), before) << "the demo's time and ending are not the player's";
}

TEST(Runner, ADefaultDataFolderThatCannotBeMadeIsNamedAsTheDefault) {
    // A file where the folder should go: it cannot be made, whoever runs the test.
    const fs::path home = lbtest::MakeTempDir("runner-blocked") / "not-a-folder";
    std::ofstream(home) << "x";
    Outcome r = Start(home, "--scene TestRoom --frames 2");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.output.find("the default data folder"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("--data-dir DIR"), std::string::npos) << "it says how to choose another";
    EXPECT_EQ(r.output.find("--data-dir:"), std::string::npos) << "no flag was passed: " << r.output;
}

}  // namespace
