#pragma once
// The runner's command line. Every error names the flag and what was wrong with it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    bool help = false;
    uint64_t seed = 0;
    bool seedGiven = false;
    std::string dataDir;
    std::string contentDir;
    int frames = -1;  // -1: the mode's default
    std::string scene;
    std::string scenario;  // a scenario file to run headless
    std::string screenshot;  // render in the window, write the last frame as PNG here and quit
    int width = 1280, height = 720;  // the window's size
    bool fullscreen = false;
    std::string record;  // write the run's seed and inputs here
    std::string replay;  // play this recording back headless
    bool check = false;  // check the soak's rules after every frame
    int difficulty = -1;  // 0 to 3 (ghost, easy, normal, hard); -1: as stored (for --bot: the menu's choice)
    bool verbose = false;  // the engine's diagnostics too, not only what a player reads
    std::string bot;       // the play-bot's goal ("main", "any", ...); empty: no bot
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was good
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string Usage();
// $XDG_DATA_HOME/lastballoon, else ~/.local/share/lastballoon, else ./lastballoon-data.
std::string DefaultDataDir();
// A fresh data folder for a scenario run in `tempDir`, named after this process. Folders left by
// runs whose process is gone (a crash, a kill) are removed first. Empty when none can be made.
std::string MakeScenarioDataDir(const std::string& tempDir);

// Which preferences a run uses. A demo or a scenario started without --data-dir plays as a fresh
// install in a folder of its own; a final scene opened with --scene (its win screen keeps records)
// sees a copy of the player's preferences, so nothing it stores reaches them. A replay and a run
// with --difficulty also play as a fresh install: the recording, or the flag, sets what matters.
enum class DataFolder { Players, Fresh, CopyOfPlayers };
DataFolder ChooseDataFolder(const Options& options, bool runsTheDemo, bool finalScene);

}  // namespace app
