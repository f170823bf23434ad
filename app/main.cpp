// lastballoon: the game's runner. Where a display is available it will open the window; headless
// (or with --headless) it runs the chosen scene for a number of frames and prints what happens.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/CommandLine.h"
#include "engine/core/AppState.h"
#include "engine/core/Engine.h"
#include "game/Game.h"
#include "game/scenes/DemoScene.h"

namespace {

bool DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

int RunHeadless(lb::Engine& engine, const app::Options& o) {
    const std::string scene = o.scene.empty() ? game::kDemoSceneName : o.scene;
    const int frames = o.frames > 0 ? o.frames : 600;
    std::printf("Last Balloon, headless: scene \"%s\", seed %llu, %d frames at 60 fps\n", scene.c_str(),
                static_cast<unsigned long long>(engine.random().seed()), frames);
    if (!engine.LoadSceneNow(scene)) return 2;
    auto start = std::chrono::steady_clock::now();
    engine.RunFrames(frames, 1.0 / 60.0);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    size_t warnings = engine.log().Count(lb::LogLevel::Warning) - engine.log().Count(lb::LogLevel::Error);
    size_t errors = engine.log().Count(lb::LogLevel::Error);
    std::printf("Done: %lld frames, %.2f s of game time in %.3f s of real time; %zu warning(s), %zu error(s).\n",
                static_cast<long long>(engine.frameCount()), engine.time(), wall, warnings, errors);
    if (!engine.prefs().Save()) return 1;
    return errors > 0 ? 1 : 0;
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

    lb::EngineOptions eo;
    eo.seed = o.seedGiven ? o.seed : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    eo.dataDir = o.dataDir.empty() ? app::DefaultDataDir() : o.dataDir;
    eo.contentDir = o.contentDir.empty() ? std::string(LB_CONTENT_DIR) : o.contentDir;
    std::error_code ec;
    if (!std::filesystem::is_directory(eo.contentDir, ec)) {
        std::cerr << "lastballoon: --content-dir: \"" << eo.contentDir.string() << "\" is not a folder\n\n" << app::Usage();
        return 2;
    }
    std::filesystem::create_directories(eo.dataDir, ec);
    if (ec) {
        std::cerr << "lastballoon: --data-dir: cannot create \"" << eo.dataDir.string() << "\": " << ec.message() << "\n";
        return 2;
    }

    lb::Engine engine(eo);
    engine.log().SetEchoLevel(static_cast<int>(lb::LogLevel::Info));
    engine.log().SetSink([](lb::LogLevel level, const std::string& line) {
        if (level == lb::LogLevel::Info) std::printf("  %s\n", line.c_str());
        else std::fprintf(stderr, "  [%s] %s\n", lb::ToString(level), line.c_str());
    });
    game::RegisterGame(engine);
    if (!o.scene.empty() && !engine.HasScene(o.scene)) {
        std::cerr << "lastballoon: --scene: there is no scene \"" << o.scene << "\"\n\n" << app::Usage();
        return 2;
    }
    if (!o.headless && DisplayAvailable())
        std::printf("The desktop window is not part of this build yet; running headless instead.\n");
    return RunHeadless(engine, o);
}
