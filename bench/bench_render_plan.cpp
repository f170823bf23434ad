// The desktop renderer's own CPU work per frame, without a GL context: building the render plan
// (culling every mesh, sprite and world text against each camera, sorting, picking lights, and
// laying out the interface) for the game's scenes at 1280 x 720.
#include <benchmark/benchmark.h>

#include "app/desktop/CanvasFit.h"
#include "app/desktop/RenderPlan.h"
#include "engine/render/GltfSkin.h"
#include "engine/render/Render.h"
#include "engine/ui/UI.h"
#include "game/Game.h"
#include "game/prefabs/ClownModelPrefab.h"
#include "game/prefabs/LevelStartPrefab.h"

namespace {

struct Level {
    // `inPlay`: the introduction is over, so the player's camera draws rather than the intro's.
    explicit Level(const char* scene, bool inPlay = false) {
        lb::EngineOptions o;
        o.echoLog = false;
        o.contentDir = LB_CONTENT_DIR;
        engine = std::make_unique<lb::Engine>(o);
        game::RegisterGame(*engine);
        ok = engine->HasScene(scene) && engine->LoadSceneNow(scene);
        if (!ok) return;
        if (inPlay) game::FinishIntroNow(*engine->activeScene());
        lb::UISystem::Of(*engine).screenSize = {1280, 720};
        engine->RunFrames(30, 1.0 / 60.0);
    }
    std::unique_ptr<lb::Engine> engine;
    bool ok = false;
};

// At a graphics quality level: the best one plans shadow maps and their casters as well.
void BM_RenderPlan(benchmark::State& state, const char* scene, const char* quality, bool inPlay) {
    Level level(scene, inPlay);
    if (!level.ok) {
        state.SkipWithError("this build has no such scene");
        return;
    }
    desktop::RenderPlanner planner;
    planner.quality = desktop::RenderQuality::ForLevel(quality);
    desktop::FramePlan plan;
    const std::vector<const lb::SceneObject*> pressed;
    for (auto _ : state) {
        planner.Build(*level.engine, 1280, 720, pressed, plan);
        benchmark::DoNotOptimize(plan.cameras.data());
    }
    size_t meshes = 0, labels = 0, casters = 0;
    for (const auto& c : plan.cameras) {
        meshes += c.opaque.size() + c.transparent.size();
        for (const auto& s : c.shadows) casters += s.casters.size();
        for (const auto& b : c.billboards) labels += b.kind == desktop::BillboardKind::ItemLabel;
    }
    state.counters["item labels"] = static_cast<double>(labels);
    state.counters["cameras"] = static_cast<double>(plan.cameras.size());
    state.counters["meshes drawn"] = static_cast<double>(meshes);
    state.counters["shadow casters"] = static_cast<double>(casters);
    state.counters["meshes in scene"] = static_cast<double>(level.engine->FindObjectsOfType<lb::MeshRenderer>().size());
    state.counters["interface items"] = static_cast<double>(plan.ui.size());
}

// The plan searches the scene for pick-ups only every ItemLabels::kRefreshFrames frames and for
// canvases every CanvasFit::kScanFrames; these are the searches on their own, paid once per so
// many frames.
void BM_ItemLabelSearch(benchmark::State& state, const char* scene) {
    Level level(scene);
    if (!level.ok) {
        state.SkipWithError("this build has no such scene");
        return;
    }
    std::vector<desktop::ItemLabel> out;
    for (auto _ : state) {
        desktop::ItemLabels labels;
        labels.Collect(*level.engine, {}, nullptr, out);
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_CanvasFitScan(benchmark::State& state, const char* scene) {
    Level level(scene);
    if (!level.ok) {
        state.SkipWithError("this build has no such scene");
        return;
    }
    for (auto _ : state) {
        desktop::CanvasFit fit;
        fit.Apply(*level.engine);
    }
}

// Posing one clown's skin, every part, as the plan does once per drawn frame.
void BM_SkinClown(benchmark::State& state) {
    Level level("TestRoom");
    auto model = level.ok ? game::LoadClownModel(*level.engine) : nullptr;
    if (!model) {
        state.SkipWithError("no scene or no clown model");
        return;
    }
    game::BuildClownBody(*level.engine->activeScene(), level.engine->CreateObject("BenchClown"), model);
    const auto& skinned = lb::RenderWorld::Of(*level.engine).skinnedMeshRenderers();
    size_t vertices = 0;
    for (const lb::SkinnedMeshRenderer* r : skinned) vertices += r->skinned()->vertices.size();
    for (auto _ : state)
        for (lb::SkinnedMeshRenderer* r : skinned) r->Skin();
    state.counters["parts"] = static_cast<double>(skinned.size());
    state.counters["vertices"] = static_cast<double>(vertices);
}

// Reading the clown's file and resampling its clips, paid once per run of the game.
void BM_ReadClownModel(benchmark::State& state) {
    lb::Assets assets;
    assets.SetRoot(LB_CONTENT_DIR);
    const auto bytes = assets.ReadText(game::kClownModelFile);
    if (!bytes) {
        state.SkipWithError("no clown model");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(lb::SkinnedModel::FromGlb(game::kClownModelFile, *bytes, nullptr));
    state.counters["bytes"] = static_cast<double>(bytes->size());
}

BENCHMARK(BM_SkinClown)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadClownModel)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderPlan, TestRoom, "TestRoom", "High", false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RenderPlan, House, "House", "High", false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RenderPlan, HousePlay, "House", "High", true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RenderPlan, House_Medium, "House", "Medium", false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RenderPlan, House_Low, "House", "Low", false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ItemLabelSearch, House, "House")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CanvasFitScan, House, "House")->Unit(benchmark::kMicrosecond);

}  // namespace
