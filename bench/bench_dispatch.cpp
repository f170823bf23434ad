// The update framework's dispatch pass against a plain loop of virtual calls over the same objects.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "game/framework/GlobalUpdate.h"
#include "game/framework/Tags.h"

using namespace game;

namespace {

// The plain loop's own virtual function, on the same objects.
struct PlainTarget {
    virtual ~PlainTarget() = default;
    virtual void Plain() = 0;
};
// A second implementation, so neither loop can be turned into a direct call by guessing the target.
struct OtherPlainTarget final : PlainTarget {
    int n = 0;
    void Plain() override { ++n; }
};

// PlainTarget first: both loops then read the vtable pointer at the start of the object and the
// counter at its end, the same two places in memory.
class BenchTicker : public PlainTarget, public MonoCache {
public:
    uint64_t ticks = 0;
    void Plain() override { ++ticks; }

protected:
    void Run() override { ++ticks; }

public:
    LB_COMPONENT(BenchTicker, MonoCache, (), ())
};
LB_REGISTER(BenchTicker)

struct World {
    std::unique_ptr<Engine> engine;
    std::vector<BenchTicker*> tickers;
    GlobalUpdate* dispatcher = nullptr;

    explicit World(int n) {
        EngineOptions o;
        o.echoLog = false;
        engine = std::make_unique<Engine>(o);
        DeclareGameTagsAndLayers(*engine);
        engine->CreateScene("Bench");
        for (int i = 0; i < n; ++i) tickers.push_back(engine->CreateObject("T")->AddComponent<BenchTicker>());
        dispatcher = Singleton<GlobalUpdate>::GetCanBeNull();
    }
};

void BM_GlobalUpdateDispatch(benchmark::State& state) {
    World w(static_cast<int>(state.range(0)));
    uint64_t allocs = 0;
    for (auto _ : state) {
        uint64_t before = lbbench::Allocations();
        w.dispatcher->OnUpdate.Invoke();
        allocs += lbbench::Allocations() - before;
    }
    state.counters["allocations_per_pass"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GlobalUpdateDispatch)->Arg(10000);

void BM_PlainVirtualLoop(benchmark::State& state) {
    World w(static_cast<int>(state.range(0)));
    std::vector<PlainTarget*> objects(w.tickers.begin(), w.tickers.end());
    OtherPlainTarget other;
    objects.push_back(&other);
    benchmark::DoNotOptimize(objects.data());
    // One virtual call per object, nothing else.
    for (auto _ : state) {
        for (PlainTarget* t : objects) t->Plain();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainVirtualLoop)->Arg(10000);

void BM_MonoCacheEnableDisable(benchmark::State& state) {
    World w(static_cast<int>(state.range(0)));
    BenchTicker* t = w.tickers[w.tickers.size() / 2];
    for (auto _ : state) {
        t->SetEnabled(false);
        t->SetEnabled(true);
    }
}
BENCHMARK(BM_MonoCacheEnableDisable)->Arg(100)->Arg(10000);

}  // namespace
