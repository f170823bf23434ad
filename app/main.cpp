// lastballoon: the game's runner. Where a display is available it opens the window; headless
// (or with --headless, or when no window can be made) it runs the chosen scene for a number of
// frames and prints what happens.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <iostream>

#include "app/CommandLine.h"
#include "app/Recording.h"
#include "app/desktop/DesktopApp.h"
#include "engine/core/AppState.h"
#include "engine/core/Assets.h"
#include "engine/core/JsonLimits.h"
#include "engine/core/Engine.h"
#include "engine/scenario/Scenario.h"
#include "game/Game.h"
#include "game/bot/BotRun.h"
#include "game/flow/FlowScenes.h"
#include "game/framework/PrefKeys.h"
#include "game/player/PlayReporter.h"
#include "game/scenes/DemoScene.h"
#include "game/scenes/TestRoom.h"
#include "game/soak/InvariantChecker.h"

namespace {

bool DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

// Runs one scenario and prints its report as JSON: exit 0 when every expectation holds, 1 when one
// does not, 2 when the file is malformed.
int RunScenario(lb::Engine& engine, const app::Options& o) {
    std::string text, why;
    if (!lb::ReadSmallFile(o.scenario, lb::kContentJsonLimits.maxBytes, text, why)) {
        std::cerr << "lastballoon: --scenario: \"" << o.scenario << "\" " << why << "\n";
        return 2;
    }
    lb::ScenarioError error;
    auto scenario = lb::ParseScenario(text, error);
    if (!scenario) {
        std::cerr << "lastballoon: " << error.Describe(o.scenario) << "\n";
        return 2;
    }
    if (o.seedGiven) scenario->seed = o.seed;
    // Scenarios may check what the play reporter tells (the demo tour does).
    game::PlayReporter::NarrateEveryScene(engine);
    lb::ScenarioRunner runner(engine);
    game::PrepareScenarioRunner(runner);
    lb::ScenarioReport report = runner.Run(*scenario);
    std::cout << report.ToJson().dump(2) << "\n";
    for (const auto& s : report.steps)
        if (!s.ok) std::cerr << o.scenario << ":" << s.line << ": step " << s.index << ": " << s.detail << "\n";
    if (report.malformed) return 2;
    return report.passed ? 0 : 1;
}

// One demo scenario from content/demo/, told step by step by the play reporter.
int RunDemo(lb::Engine& engine, const app::Options& o, const std::string& asset) {
    const std::filesystem::path file = engine.options().contentDir / asset;
    if (engine.assets().root().empty()) engine.assets().SetRoot(engine.options().contentDir);
    auto text = engine.assets().ReadText(asset);
    lb::ScenarioError error;
    auto demo = text ? lb::ParseScenario(*text, error) : std::nullopt;
    if (!demo) {
        std::cerr << "lastballoon: the demo " << file.string() << " cannot be read"
                  << (text ? ": " + error.Describe(file.string()) : std::string()) << "\n";
        return 2;
    }
    if (o.seedGiven) demo->seed = o.seed;
    if (!demo->seed) demo->seed = engine.random().seed();
    std::printf("Last Balloon, headless demo (seed %llu): %s\n", static_cast<unsigned long long>(*demo->seed),
                demo->name.c_str());
    game::PlayReporter::NarrateEveryScene(engine);
    auto start = std::chrono::steady_clock::now();
    const long long framesBefore = static_cast<long long>(engine.frameCount());
    const double timeBefore = engine.time();
    lb::ScenarioRunner runner(engine);
    game::PrepareScenarioRunner(runner);
    lb::ScenarioReport report = runner.Run(*demo);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (const auto& s : report.steps)
        if (!s.ok) std::fprintf(stderr, "  [%s] step %d (line %d): %s\n", asset.c_str(), s.index, s.line, s.detail.c_str());
    std::printf("Done: %lld frames, %.2f s of game time in %.3f s of real time; the demo %s.\n",
                static_cast<long long>(engine.frameCount()) - framesBefore, engine.time() - timeBefore, wall,
                report.passed ? "went as planned" : "went wrong (see above)");
    return report.passed ? 0 : 1;
}

// The run's closing JSON line when it was recorded or checked: the state hash, and what the checks
// found. A broken rule turns a passed run into exit 1.
int FinishRun(lb::Engine& engine, const app::Options& o, int result, lb::Json line = lb::Json::object()) {
    if (o.record.empty() && o.replay.empty() && !o.check) return result;
    if (auto* recorder = app::Recorder::Of(engine)) {
        line["hash"] = lb::HashText(recorder->Finish());
        line["frames"] = recorder->frames();
        line["recording"] = recorder->file();
        if (!recorder->ok()) {
            std::cerr << "lastballoon: --record: " << recorder->error() << "\n";
            result = std::max(result, 1);
        }
    } else if (!line.contains("hash")) {
        line["hash"] = lb::HashText(lb::StateHash(engine));
    }
    if (auto* watch = engine.GetSystem<game::InvariantWatch>()) {
        line["broken"] = watch->count();
        line["brokenRules"] = watch->broken();
        for (const std::string& b : watch->broken()) std::cerr << "  [check] " << b << "\n";
        if (watch->count() > 0 && result == 0) result = 1;
    }
    std::cout << line.dump() << "\n";
    return result;
}

// The play-bot: a run from the menu to an exit, told by the play reporter; the last line is the
// run's result as one JSON object. Exit 0 when it escaped by the goal's way out.
int RunBot(lb::Engine& engine, const app::Options& o, const std::string& goalName) {
    game::bot::BotOptions bo;
    bo.goal = *game::bot::ParseBotGoal(goalName);
    bo.difficulty = o.difficulty;
    bo.tell = [&engine](const std::string& what) {
        std::printf("  [%.2f s] the bot %s\n", engine.time(), what.c_str());
    };
    // Shown in the window where there is a display and --headless was not given.
    const bool inWindow = !o.headless && DisplayAvailable();
    std::printf("Last Balloon, %s play-bot (seed %llu): goal \"%s\"\n", inWindow ? "the" : "headless",
                static_cast<unsigned long long>(engine.random().seed()), goalName.c_str());
    game::PlayReporter::NarrateEveryScene(engine);
    if (engine.assets().root().empty()) engine.assets().SetRoot(engine.options().contentDir);
    game::bot::BotResult result;
    int shown = desktop::kNoWindow;
    if (inWindow) {
        desktop::DesktopOptions d;
        d.scene = game::kMainMenuSceneName;
        d.width = o.width;
        d.height = o.height;
        d.fullscreen = o.fullscreen;
        d.driver = [&](const std::function<bool(double)>& frame) {
            bo.frame = [&frame](lb::Engine&, double dt) { return frame(dt); };
            result = game::bot::RunBot(engine, bo);
            return 0;
        };
        shown = desktop::RunDesktop(engine, d);
    }
    if (shown == desktop::kNoWindow) result = game::bot::RunBot(engine, bo);
    std::fflush(stdout);
    const int rc = result.escaped ? 0 : 1;
    // A recorded or checked run adds its hash and checks to the same closing line.
    if (!o.record.empty() || o.check) return FinishRun(engine, o, rc, result.ToJson());
    std::printf("%s\n", result.ToJson().dump().c_str());
    return rc;
}

// The headless default: the tour of the test room, then the play-bot through the house.
int RunTour(lb::Engine& engine, const app::Options& o) {
    int result = RunDemo(engine, o, "demo/tour.json");
    if (result == 2) return result;
    // Where the clown cannot see, so the tour reaches the exit whatever the seed brings.
    app::Options ghost = o;
    if (ghost.difficulty < 0) ghost.difficulty = 0;
    return std::max(result, RunBot(engine, ghost, "main"));
}

int RunHeadless(lb::Engine& engine, const app::Options& o) {
    if (o.scene.empty()) return RunTour(engine, o);
    const std::string scene = o.scene;
    const int frames = o.frames > 0 ? o.frames : 600;
    std::printf("Last Balloon, headless: scene \"%s\", seed %llu, %d frames at 60 fps\n", scene.c_str(),
                static_cast<unsigned long long>(engine.random().seed()), frames);
    if (!engine.LoadSceneNow(scene)) return 2;
    auto start = std::chrono::steady_clock::now();
    // The menu's quit ends the run early, as it closes the window.
    for (int i = 0; i < frames && !engine.quitRequested(); ++i) engine.Frame(1.0 / 60.0);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    size_t warnings = engine.log().Count(lb::LogLevel::Warning) - engine.log().Count(lb::LogLevel::Error);
    size_t errors = engine.log().Count(lb::LogLevel::Error);
    std::printf("Done: %lld frames, %.2f s of game time in %.3f s of real time; %zu warning(s), %zu error(s).\n",
                static_cast<long long>(engine.frameCount()), engine.time(), wall, warnings, errors);
    if (!engine.prefs().Save()) return 1;
    return errors > 0 ? 1 : 0;
}

int RunReplay(lb::Engine& engine, const app::Options& o, const app::Recording& rec) {
    std::printf("Last Balloon, replay of %s: scene \"%s\", seed %llu, %zu frames\n", rec.file.c_str(), rec.header.scene.c_str(),
                static_cast<unsigned long long>(rec.header.seed), rec.frames.size());
    if (!engine.HasScene(rec.header.scene)) {
        std::cerr << "lastballoon: --replay: " << rec.file << ": there is no scene \"" << rec.header.scene << "\"\n";
        return 2;
    }
    app::ReplayOutcome outcome = app::Replay(engine, rec);
    if (!outcome.message.empty()) std::cerr << "lastballoon: --replay: " << outcome.message << "\n";
    return FinishRun(engine, o, outcome.matched ? 0 : 1, outcome.ToJson(rec));
}

int RunWindow(lb::Engine& engine, const app::Options& o, bool keepScene) {
    desktop::DesktopOptions d;
    d.scene = o.scene;
    // The menu the runs start from; the test room is there with --scene TestRoom.
    if (d.scene.empty()) d.scene = engine.HasScene(game::kMainMenuSceneName) ? game::kMainMenuSceneName : game::kTestRoomSceneName;
    d.screenshot = o.screenshot;
    d.frames = o.frames;
    d.width = o.width;
    d.height = o.height;
    d.fullscreen = o.fullscreen;
    d.keepScene = keepScene;
    auto* recorder = app::Recorder::Of(engine);
    if (recorder) recorder->SetSource("window");
    const int played = desktop::RunDesktop(engine, d);
    if (recorder && played == desktop::kNoWindow) recorder->SetSource("headless");
    return played;
}

// This program again with the same arguments and one more; returns only when that cannot start.
int Restart(const std::vector<std::string>& args, const std::string& extra) {
    std::vector<std::string> all{"lastballoon"};
    all.insert(all.end(), args.begin(), args.end());
    all.push_back(extra);
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::fflush(stdout);
    execv("/proc/self/exe", argv.data());
    std::perror("lastballoon: cannot start again headless");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::cerr << "lastballoon: " << parsed.error << "\n\n" << app::Usage();
        return 2;
    }
    const app::Options& o = parsed.options;
    if (o.help) {
        std::cout << app::Usage();
        return 0;
    }

    std::optional<app::Recording> recording;
    if (!o.replay.empty()) {
        std::string why;
        recording = app::ReadRecording(o.replay, why);
        if (!recording) {
            std::cerr << "lastballoon: --replay: " << why << "\n";
            return 2;
        }
    }
    lb::EngineOptions eo;
    eo.seed = o.seedGiven ? o.seed : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    if (recording) eo.seed = recording->header.seed;
    const std::filesystem::path playersDir = o.dataDir.empty() ? app::DefaultDataDir() : o.dataDir;
    eo.dataDir = playersDir;
    // The tour runs when nothing else is asked for and there is no window to play in.
    const bool runsTheTour = o.bot.empty() && o.replay.empty() && o.scene.empty() && o.scenario.empty() &&
                             o.screenshot.empty() && (o.headless || !DisplayAvailable());
    const bool runsTheDemo = o.replay.empty() && (!o.bot.empty() || runsTheTour);
    if (runsTheTour && !o.record.empty()) {
        std::cerr << "lastballoon: --record: the demo tour places and sets objects besides its input; record a --scene run, "
                     "a --bot run or a window session\n\n"
                  << app::Usage();
        return 2;
    }
    const bool finalScene = game::IsFinalSceneName(o.scene);
    const app::DataFolder use = app::ChooseDataFolder(o, runsTheDemo, finalScene);
    std::filesystem::path ownDataDir;
    if (use != app::DataFolder::Players) {
        // Named after this process, so a folder left by a crashed run is removed by the next one.
        std::error_code ignored;
        const std::string made = app::MakeScenarioDataDir(std::filesystem::temp_directory_path(ignored).string());
        if (!made.empty()) eo.dataDir = ownDataDir = made;
        // The baked navigation meshes stay in the player's folder: they depend only on the level
        // (a changed level is baked again), and baking the house anew costs more than many a run.
        std::filesystem::path navigation = playersDir / "cache" / "navigation";
        std::error_code navError;
        std::filesystem::create_directories(navigation, navError);
        if (!navError && access(navigation.c_str(), W_OK) == 0) eo.navigationCacheDir = navigation;
        if (use == app::DataFolder::CopyOfPlayers && !ownDataDir.empty())
            std::filesystem::copy_file(playersDir / "preferences.json", ownDataDir / "preferences.json", ignored);
    }
    // Declared before the engine, so the folder goes only after the engine has closed its files.
    struct RemoveFolderAtExit {
        std::filesystem::path folder;
        ~RemoveFolderAtExit() {
            std::error_code ignored;
            if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
        }
    } ownFolder{ownDataDir};
    eo.contentDir = o.contentDir.empty() ? std::string(LB_CONTENT_DIR) : o.contentDir;
    std::error_code ec;
    if (!std::filesystem::is_directory(eo.contentDir, ec)) {
        std::cerr << "lastballoon: --content-dir: \"" << eo.contentDir.string() << "\" is not a folder\n\n" << app::Usage();
        return 2;
    }
    std::filesystem::create_directories(eo.dataDir, ec);
    const bool writable = !ec && access(eo.dataDir.c_str(), W_OK) == 0;
    if (!writable) {
        const std::string why = ec ? "cannot create \"" + eo.dataDir.string() + "\": " + ec.message()
                                   : "cannot write in \"" + eo.dataDir.string() + "\"";
        if (o.dataDir.empty())
            std::cerr << "lastballoon: the default data folder: " << why
                      << "\n(it comes from $XDG_DATA_HOME or $HOME; choose another with --data-dir DIR)\n";
        else
            std::cerr << "lastballoon: --data-dir: " << why << "\n";
        return 2;
    }

    lb::Engine engine(eo);
    engine.log().SetEchoLevel(static_cast<int>(lb::LogLevel::Info));
    // A player reads the play reporter's telling; the engine's diagnostics only with --verbose.
    engine.log().SetSink([verbose = o.verbose](lb::LogLevel level, const std::string& line) {
        if (level == lb::LogLevel::Info) {
            if (verbose || game::PlayReporter::IsNarration(line)) std::printf("  %s\n", line.c_str());
        } else {
            std::fprintf(stderr, "  [%s] %s\n", lb::ToString(level), line.c_str());
        }
    });
    game::RegisterGame(engine);
    // the room to walk around in, until the menus and levels arrive
    if (!engine.HasScene(game::kTestRoomSceneName)) game::RegisterTestRoomScene(engine);
    if (!o.scene.empty() && !engine.HasScene(o.scene)) {
        std::cerr << "lastballoon: --scene: there is no scene \"" << o.scene << "\"\n\n" << app::Usage();
        return 2;
    }
    if (recording) return RunReplay(engine, o, *recording);
    if (o.difficulty >= 0) engine.prefs().SetFloat(game::PrefKeys::Difficulty.name, static_cast<float>(o.difficulty));
    if (o.check) game::InvariantWatch::Of(engine);
    if (!o.record.empty()) {
        app::RecordingHeader header;
        header.difficulty = o.difficulty;
        header.bot = o.bot;
        auto& recorder = engine.AddSystem(std::make_unique<app::Recorder>(engine, o.record, header));
        if (!recorder.ok()) {
            std::cerr << "lastballoon: --record: " << recorder.error() << "\n";
            return 2;
        }
    }
    if (!o.scenario.empty()) {
        // The report is the output: keep engine chatter to warnings and worse, on stderr.
        engine.log().SetEchoLevel(static_cast<int>(lb::LogLevel::Warning));
        int result = RunScenario(engine, o);
        if (result == 2) return result;
        if (o.screenshot.empty()) return FinishRun(engine, o, result);
        int shot = RunWindow(engine, o, true);
        return shot == desktop::kNoWindow ? 2 : (shot != 0 ? shot : result);
    }
    if (!o.bot.empty()) return RunBot(engine, o, o.bot);
    if (!o.screenshot.empty()) {
        if (!DisplayAvailable()) {
            std::cerr << "lastballoon: --screenshot needs a display (set DISPLAY, e.g. run under xvfb-run)\n";
            return 2;
        }
        int shot = RunWindow(engine, o, false);
        return shot == desktop::kNoWindow ? 2 : FinishRun(engine, o, shot);
    }
    if (!o.headless && DisplayAvailable()) {
        int played = RunWindow(engine, o, false);
        if (played != desktop::kNoWindow) return FinishRun(engine, o, played);
        std::printf("No window could be opened; running headless instead.\n");
        // The demo needs a data folder of its own, chosen before the engine started: start again.
        if (o.scene.empty()) return Restart(args, "--headless");
    }
    return FinishRun(engine, o, RunHeadless(engine, o));
}
