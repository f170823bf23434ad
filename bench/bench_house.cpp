// The gameplay house: loading "House" into a fresh engine with its navigation mesh read from the
// disk cache of the data folder (the first, untimed load bakes it and writes it there), headless
// frames of the house with the player walking while the clown patrols or chases, and the same
// frame with sixteen clowns.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include <unistd.h>

#include "engine/input/Input.h"
#include "engine/navigation/Navigation.h"
#include "game/Game.h"
#include "game/enemy/Enemy.h"
#include "game/death/DethRespawn.h"
#include "game/death/HealthManager.h"
#include "game/prefabs/ClownPrefab.h"
#include "game/prefabs/LevelStartPrefab.h"
#include "game/scenes/House.h"

namespace {

// A data folder of this run, removed when it ends; the navigation cache lives in it as in a
// player's own folder.
struct DataDir {
    DataDir() : path(std::filesystem::temp_directory_path() / ("lastballoon-bench-data-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path);
    }
    ~DataDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

const std::filesystem::path& DataFolder() {
    static const DataDir dir;
    return dir.path;
}

std::unique_ptr<lb::Engine> NewEngine() {
    lb::EngineOptions o;
    o.echoLog = false;
    o.contentDir = LB_CONTENT_DIR;
    o.dataDir = DataFolder();
    auto engine = std::make_unique<lb::Engine>(o);
    game::RegisterGame(*engine);
    return engine;
}

void BM_HouseLoadCached(benchmark::State& state) {
    // The first load bakes and writes the mesh; every timed load is a fresh process's load.
    NewEngine()->LoadSceneNow(game::kHouseSceneName);
    bool fromCache = false;
    size_t roots = 0;
    for (auto _ : state) {
        state.PauseTiming();
        lb::NavMeshWorld::ClearMemoryCache();
        auto engine = NewEngine();
        state.ResumeTiming();
        lb::Scene* house = engine->LoadSceneNow(game::kHouseSceneName);
        benchmark::DoNotOptimize(house);
        state.PauseTiming();
        fromCache = lb::NavMeshWorld::Of(*engine).lastBakeFromCache();
        roots = house ? house->Roots().size() : 0;
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["navFromDisk"] = fromCache;
    state.counters["roots"] = static_cast<double>(roots);
}
BENCHMARK(BM_HouseLoadCached)->Unit(benchmark::kMillisecond);

// The house in play: the introduction over, the player walking a slow circle (on the roof, out
// of sight, while the clown patrols; in front of the clown, who chases without striking, for the
// chase), and `clowns` clowns on their rounds.
struct HouseInPlay {
    HouseInPlay(bool chase, int clowns) {
        engine = NewEngine();
        house = engine->LoadSceneNow(game::kHouseSceneName);
        if (!house) return;
        game::FinishIntroNow(*house);
        lb::SceneObject* clownObject = house->FindByPath("Clown");
        clown = clownObject->GetComponent<game::Enemy>();
        for (int i = 1; i < clowns; ++i) {
            // Built as the level builds its clown, on the same waypoints and player, each starting
            // for another waypoint so that they spread over the house.
            game::ClownSetup setup;
            setup.position = clown->transform().position();
            setup.yaw = clown->transform().eulerAngles().y;
            for (const auto& w : clown->pointsWalk) setup.waypoints.push_back(w.Get());
            setup.startPoint = i % 11;
            setup.target = clown->target.Get();
            setup.targetHead = clown->targetHead.Get();
            setup.dethRespawn = clown->dethRespawn.Get();
            setup.healthManager = clown->healthManager.Get();
            setup.playerItemCamera = clown->playerItemCamera.Get();
            game::BuildClown(*house, setup);
        }
        lb::SceneObject* player = house->FindByPath("Player");
        const lb::Vector3 at = chase ? clown->transform().position() + clown->transform().forward() * 4.0f
                                     : lb::Vector3{-9, 3.7f + 0.95f, -9};
        player->SetActive(false);
        player->transform().SetPosition(at);
        player->SetActive(true);
        if (chase) clown->dontAttack = true;
        engine->frameHooks.push_back([this] {
            lb::InputState& input = lb::InputState::Of(*engine);
            if (lb::Joystick* stick = input.joystick()) stick->SetDirection(0, 0.6f);
            if (lb::Touchpad* pad = input.touchpad()) pad->SetDrag(2, 0);
        });
        engine->RunFrames(120, 1.0 / 60.0);
        start = clown->transform().position();
        ok = true;
    }
    std::unique_ptr<lb::Engine> engine;
    lb::Scene* house = nullptr;
    game::Enemy* clown = nullptr;
    lb::Vector3 start{};
    bool ok = false;
};

void RunHouseFrames(benchmark::State& state, HouseInPlay& play) {
    if (!play.ok) {
        state.SkipWithError("the house did not load");
        return;
    }
    int chasing = 0;
    std::vector<std::pair<game::Enemy*, lb::Vector3>> clowns;
    for (game::Enemy* e : play.engine->FindObjectsOfType<game::Enemy>()) clowns.emplace_back(e, e->transform().position());
    for (auto _ : state) {
        play.engine->Frame(1.0 / 60.0);
        chasing += play.clown->evilTrigger;
    }
    state.counters["clownMoved"] = lb::Vector3::Distance(play.start, play.clown->transform().position());
    state.counters["chasingShare"] = static_cast<double>(chasing) / static_cast<double>(state.iterations());
    int moving = 0;
    for (const auto& [e, from] : clowns) moving += lb::Vector3::Distance(from, e->transform().position()) > 0.5f;
    state.counters["clownsWalking"] = moving;
}

void BM_HouseFrame(benchmark::State& state, bool chase) {
    HouseInPlay play(chase, 1);
    RunHouseFrames(state, play);
}
BENCHMARK_CAPTURE(BM_HouseFrame, patrol, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HouseFrame, chase, true)->Unit(benchmark::kMicrosecond);

void BM_ClownsFrame(benchmark::State& state) {
    HouseInPlay play(false, static_cast<int>(state.range(0)));
    RunHouseFrames(state, play);
}
BENCHMARK(BM_ClownsFrame)->Arg(1)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace
