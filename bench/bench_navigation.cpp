// Baking the house world and same-storey path queries on it.
#include <benchmark/benchmark.h>

#include <random>

#include "engine/navigation/Navigation.h"
#include "engine/physics/Physics.h"
#include "support_house.h"

using namespace lb;

namespace {

// Bakes on the first call only and returns the same world from then on. The engine behind it is
// the one the other benchmarks in this file use, so settings changed on that world outlast the
// benchmark that changed them.
NavMeshWorld& BakedHouse() {
    static NavMeshWorld* nav = [] {
        NavMeshWorld& n = NavMeshWorld::Of(*benchhouse::Get().engine);
        n.Bake();
        return &n;
    }();
    return *nav;
}

void BM_NavBakeHouse(benchmark::State& state) {
    Engine& engine = *benchhouse::Get().engine;
    NavMeshWorld& nav = NavMeshWorld::Of(engine);
    // With the cache on, repeated bakes could be answered from it, and the loop would time a load
    // instead of a bake.
    nav.useCache = false;
    for (auto _ : state) benchmark::DoNotOptimize(nav.Bake());
    // The world is shared, so the cache has to be on again before BM_NavLoadFromCache relies on
    // it.
    nav.useCache = true;
    state.counters["polygons"] = nav.polygonCount();
    state.counters["cellSize"] = nav.settings.cellSize;
}
BENCHMARK(BM_NavBakeHouse)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_NavLoadFromCache(benchmark::State& state) {
    NavMeshWorld& nav = NavMeshWorld::Of(*benchhouse::Get().engine);
    nav.Bake();  // fills the cache
    for (auto _ : state) benchmark::DoNotOptimize(nav.Bake());
    // Tells whether the last bake really came from the cache; a 0 here means the time above is
    // that of a full bake.
    state.counters["fromCache"] = nav.lastBakeFromCache();
}
BENCHMARK(BM_NavLoadFromCache)->Unit(benchmark::kMillisecond);

// Pairs of points about 15 units apart on the ground floor, or (across storeys) one on the ground
// floor and one on the storey above or below, joined through the stairwell.
const std::vector<std::pair<Vector3, Vector3>>& Pairs(bool acrossStoreys) {
    auto make = [acrossStoreys] {
        NavMeshWorld& nav = BakedHouse();
        // The fixed seed repeats the same sequence of candidates, so runs are measured on the same
        // pairs.
        std::mt19937 rng(3);
        std::uniform_real_distribution<float> xz(-19, 19);
        std::vector<std::pair<Vector3, Vector3>> out;
        NavMeshPath path;
        int k = 0;
        // PathQueries wraps its index with & 255, so the list must hold exactly 256 pairs.
        while (out.size() < 256) {
            // Across storeys the target height alternates, -4 on the first attempt and 4 on the
            // second. Rejected attempts advance k too, so the accepted pairs need not split
            // evenly.
            const float other = acrossStoreys ? (k++ % 2 ? 4.0f : -4.0f) : 0.0f;
            Vector3 a, b;
            if (!nav.SamplePosition({xz(rng), 0.1f, xz(rng)}, a, 0.5f) ||
                !nav.SamplePosition({xz(rng), other + 0.1f, xz(rng)}, b, 0.5f))
                continue;
            // Sampling may move a point by up to 0.5, so its height is checked again: for the
            // storey at 4, a point found at y 4.4 is 0.4 off and is dropped.
            if (std::fabs(a.y) > 0.3f || std::fabs(b.y - other) > 0.3f) continue;
            float d = Vector3::Distance(a, b);
            if (!acrossStoreys && (d < 13 || d > 17)) continue;
            // Only pairs with a complete path are kept, so failed or partial searches do not mix
            // into the query times.
            if (!nav.CalculatePath(a, b, path) || path.status != NavMeshPathStatus::PathComplete) continue;
            out.emplace_back(a, b);
        }
        return out;
    };
    static const std::vector<std::pair<Vector3, Vector3>> same = make();
    if (!acrossStoreys) return same;
    static const std::vector<std::pair<Vector3, Vector3>> across = make();
    return across;
}

void PathQueries(benchmark::State& state, bool acrossStoreys) {
    NavMeshWorld& nav = BakedHouse();
    // Fetched before the loop, so that baking the mesh and choosing the pairs stay outside the
    // timing.
    const auto& pairs = Pairs(acrossStoreys);
    NavMeshPath path;
    size_t i = 0, corners = 0;
    for (auto _ : state) {
        // The mask walks the pairs in a ring: query 255 uses the last one and query 256 starts
        // again at 0.
        const auto& [a, b] = pairs[i++ & 255];
        nav.CalculatePath(a, b, path);
        corners += path.corners.size();
    }
    state.counters["cornersPerPath"] = static_cast<double>(corners) / static_cast<double>(i);
}

void BM_NavPathQuery(benchmark::State& state) { PathQueries(state, false); }
BENCHMARK(BM_NavPathQuery);

void BM_NavPathQueryAcrossStoreys(benchmark::State& state) { PathQueries(state, true); }
BENCHMARK(BM_NavPathQueryAcrossStoreys);

}  // namespace
