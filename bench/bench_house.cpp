// The gameplay house: loading "House" into a fresh engine (every layout file, the links, and the
// navigation mesh from the cache rather than baked: the first, untimed load bakes it and writes
// it to a cache folder of this run; the engine also keeps it in memory for the rest of the
// process, which is where the timed loads find it), and one headless frame of the house with the
// clown on its patrol.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include <unistd.h>

#include "engine/navigation/Navigation.h"
#include "game/Game.h"
#include "game/enemy/Enemy.h"
#include "game/prefabs/LevelStartPrefab.h"
#include "game/scenes/House.h"

namespace {

std::unique_ptr<lb::Engine> NewEngine(const std::filesystem::path& navCache) {
    lb::EngineOptions o;
    o.echoLog = false;
    o.contentDir = LB_CONTENT_DIR;
    auto engine = std::make_unique<lb::Engine>(o);
    game::RegisterGame(*engine);
    lb::NavMeshWorld::Of(*engine).cacheDirectory = navCache;
    return engine;
}

// A navigation cache folder of this run, removed when it ends.
struct CacheDir {
    CacheDir() : path(std::filesystem::temp_directory_path() / ("lastballoon-bench-navcache-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path);
        // The first load bakes and writes the mesh; every timed load reads it back.
        NewEngine(path)->LoadSceneNow(game::kHouseSceneName);
    }
    ~CacheDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

const std::filesystem::path& CacheFolder() {
    static const CacheDir dir;
    return dir.path;
}

void BM_HouseLoad(benchmark::State& state) {
    const std::filesystem::path cache = CacheFolder();
    bool fromCache = false;
    size_t roots = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = NewEngine(cache);
        state.ResumeTiming();
        lb::Scene* house = engine->LoadSceneNow(game::kHouseSceneName);
        benchmark::DoNotOptimize(house);
        state.PauseTiming();
        fromCache = lb::NavMeshWorld::Of(*engine).lastBakeFromCache();
        roots = house ? house->Roots().size() : 0;
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["navFromCache"] = fromCache;
    state.counters["roots"] = static_cast<double>(roots);
}
BENCHMARK(BM_HouseLoad)->Unit(benchmark::kMillisecond);

void BM_HouseFrameClownPatrolling(benchmark::State& state) {
    auto engine = NewEngine(CacheFolder());
    lb::Scene* house = engine->LoadSceneNow(game::kHouseSceneName);
    if (!house) {
        state.SkipWithError("the house did not load");
        return;
    }
    game::FinishIntroNow(*house);
    // The player waits on the roof, out of the clown's sight, so the clown only patrols.
    lb::SceneObject* player = house->FindByPath("Player");
    player->SetActive(false);
    player->transform().SetPosition({-9, 3.7f + 0.95f, -9});
    player->SetActive(true);
    engine->RunFrames(120, 1.0 / 60.0);
    game::Enemy* clown = house->FindByPath("Clown")->GetComponent<game::Enemy>();
    const lb::Vector3 start = clown->transform().position();
    for (auto _ : state) engine->Frame(1.0 / 60.0);
    state.counters["clownMoved"] = lb::Vector3::Distance(start, clown->transform().position());
    state.counters["chasing"] = clown->evilTrigger;
}
BENCHMARK(BM_HouseFrameClownPatrolling)->Unit(benchmark::kMicrosecond);

}  // namespace
