// The play-bot's run of the house from the menu to the main exit: how many seconds of game time a
// wall second buys, the figure that decides how long a soak of many runs takes.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/AppState.h"
#include "engine/core/Engine.h"
#include "game/Game.h"
#include "game/bot/BotRun.h"

namespace {

void BM_BotRun(benchmark::State& state) {
    double sim = 0, wall = 0;
    int escaped = 0, runs = 0;
    const auto dataDir = std::filesystem::temp_directory_path() / "lastballoon-bench-bot";
    for (auto _ : state) {
        state.PauseTiming();
        lb::AppState::ResetAll();
        std::filesystem::remove_all(dataDir);
        lb::EngineOptions eo;
        eo.seed = 5;
        eo.dataDir = dataDir;
        eo.contentDir = LB_CONTENT_DIR;
        eo.echoLog = false;
        lb::Engine engine(eo);
        game::RegisterGame(engine);
        state.ResumeTiming();
        game::bot::BotOptions o;
        o.difficulty = 0;
        o.maxSimSeconds = 8 * 60;
        const game::bot::BotResult r = game::bot::RunBot(engine, o);
        sim += r.simSeconds;
        wall += r.wallSeconds;
        escaped += r.escaped;
        ++runs;
    }
    state.counters["sim_per_wall"] = wall > 0 ? sim / wall : 0;
    state.counters["escaped"] = runs ? static_cast<double>(escaped) / runs : 0;
}
BENCHMARK(BM_BotRun)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
