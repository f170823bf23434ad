// Scene queries on the house world: our broadphase walk with analytic shape tests against the
// library's own ray test, on the same rays.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <random>

#include "engine/physics/Physics.h"
#include "support_house.h"

using namespace lb;

namespace {

struct Ray {
    Vector3 origin, direction;
};

// Built once from a fixed seed and then shared, so the engine's ray test and Bullet's are given
// identical rays in the same order.
const std::vector<Ray>& Rays() {
    static std::vector<Ray> rays = [] {
        std::mt19937 rng(42);
        std::uniform_real_distribution<float> xz(-19.5f, 19.5f), up(0.3f, 3.5f), angle(0, 2 * kPi);
        std::uniform_int_distribution<int> level(0, 2);
        std::vector<Ray> out;
        // 4096 is a power of two because the benchmarks wrap their index with & 4095; another
        // count needs another mask.
        for (int i = 0; i < 4096; ++i) {
            float a = angle(rng);
            // The level picks a storey base of -4, 0 or 4 and up adds the height above it: level 2
            // with up 1.5 starts at y 5.5. The direction is horizontal and of unit length, so a
            // distance along it is in world units.
            out.push_back({{xz(rng), -4.0f + 4.0f * level(rng) + up(rng), xz(rng)}, {std::cos(a), 0, std::sin(a)}});
        }
        return out;
    }();
    return rays;
}

// Reuses the ray origins, so the sphere queries are spread over the same three storeys, and there
// are again 4096 of them for the mask.
const std::vector<Vector3>& Points() {
    static std::vector<Vector3> pts = [] {
        std::vector<Vector3> out;
        for (const Ray& r : Rays()) out.push_back(r.origin);
        return out;
    }();
    return pts;
}

void BM_EngineRaycast(benchmark::State& state) {
    PhysicsWorld& world = PhysicsWorld::Of(*benchhouse::Get().engine);
    // Argument 0 uses the default layers; argument 1 takes every layer except number 8.
    const uint32_t mask = state.range(0) ? ~(1u << 8) : Physics::DefaultRaycastLayers;
    const auto& rays = Rays();
    size_t i = 0, hits = 0;
    RaycastHit hit;
    for (auto _ : state) {
        const Ray& r = rays[i++ & 4095];
        hits += world.Raycast(r.origin, r.direction, hit, 18.0f, mask);
        benchmark::DoNotOptimize(hit);
    }
    // i has counted every ray cast, so this is the share that hit something. It shows whether two
    // timings were taken over similar outcomes.
    state.counters["hitRate"] = static_cast<double>(hits) / static_cast<double>(i);
}
BENCHMARK(BM_EngineRaycast)->Arg(0)->Arg(1)->ArgName("halfMask");

void BM_BulletRaycast(benchmark::State& state) {
    PhysicsWorld& world = PhysicsWorld::Of(*benchhouse::Get().engine);
    btDiscreteDynamicsWorld& bw = world.bulletWorld();
    const auto& rays = Rays();
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        const Ray& r = rays[i++ & 4095];
        btVector3 from(r.origin.x, r.origin.y, r.origin.z);
        // rayTest takes two end points instead of a direction and a length, so the end is placed
        // 18 units along, the same reach as in BM_EngineRaycast.
        Vector3 e = r.origin + r.direction * 18.0f;
        btVector3 to(e.x, e.y, e.z);
        // A new callback for each ray, because it remembers the closest hit fraction so far; one
        // kept from an earlier ray would hide farther hits.
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        cb.m_collisionFilterGroup = 2;  // meets static scenery
        bw.rayTest(from, to, cb);
        hits += cb.hasHit();
        benchmark::DoNotOptimize(cb.m_hitPointWorld);
    }
    state.counters["hitRate"] = static_cast<double>(hits) / static_cast<double>(i);
}
BENCHMARK(BM_BulletRaycast);

void BM_EngineSphereCheck(benchmark::State& state) {
    PhysicsWorld& world = PhysicsWorld::Of(*benchhouse::Get().engine);
    // Benchmark arguments are whole numbers, so the radius is passed in tenths: 2 becomes 0.2 and
    // 5 becomes 0.5.
    const float radius = static_cast<float>(state.range(0)) / 10.0f;
    const auto& pts = Points();
    size_t i = 0, hits = 0;
    for (auto _ : state) hits += world.CheckSphere(pts[i++ & 4095], radius, Physics::DefaultRaycastLayers);
    state.counters["hitRate"] = static_cast<double>(hits) / static_cast<double>(i);
}
BENCHMARK(BM_EngineSphereCheck)->Arg(2)->Arg(5)->ArgName("radiusTenths");

void BM_EngineOverlapSphere(benchmark::State& state) {
    PhysicsWorld& world = PhysicsWorld::Of(*benchhouse::Get().engine);
    const auto& pts = Points();
    size_t i = 0, found = 0;
    for (auto _ : state) {
        // The list is created inside the loop, so the cost of building and releasing the result
        // counts as part of each query.
        auto list = world.OverlapSphere(pts[i++ & 4095], 5.0f, Physics::AllLayers);
        found += list.size();
        benchmark::DoNotOptimize(list.data());
    }
    // An average over all queries: 300 colliders found in 100 queries would give 3.
    state.counters["collidersPerQuery"] = static_cast<double>(found) / static_cast<double>(i);
}
BENCHMARK(BM_EngineOverlapSphere);

}  // namespace
