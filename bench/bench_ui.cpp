// Hit testing a touch against a full phone-style screen, and the per-frame cost of routing one
// press; the front end runs these for every touch.
#include <benchmark/benchmark.h>

#include "engine/ui/UI.h"

using namespace lb;

namespace {

// Each panel carries three Image components, so 60 panels per canvas make 2 x 60 x 3 = 360 images.
// The engine member is built from Options() before the constructor body runs, so the body can use
// it at once.
struct Screen {
    EngineOptions Options() {
        EngineOptions o;
        o.echoLog = false;
        return o;
    }
    Engine engine{Options()};
    SceneObject* target = nullptr;

    // Two canvases of `panels` panels, each with a button, an icon and a label.
    explicit Screen(int panels) {
        engine.CreateScene("Bench");
        for (int c = 0; c < 2; ++c) {
            SceneObject* canvas = engine.CreateObject("Canvas" + std::to_string(c));
            canvas->AddComponent<Canvas>()->sortingOrder = c;
            for (int i = 0; i < panels; ++i) {
                SceneObject* panel = engine.CreateObject("Panel", canvas);
                auto* rt = panel->AddComponent<RectTransform>();
                rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
                // Rows of ten with a step of 190 x 100 leave gaps of 10 between panels of 180 x
                // 90; panel 23 lands at (570, 200).
                rt->anchoredPosition = {static_cast<float>((i % 10) * 190), static_cast<float>((i / 10) * 100)};
                rt->sizeDelta = {180, 90};
                panel->AddComponent<Image>();
                for (const char* part : {"Icon", "Label"}) {
                    SceneObject* child = engine.CreateObject(part, panel);
                    child->AddComponent<RectTransform>()->sizeDelta = {40, 40};
                    child->AddComponent<Image>()->raycastTarget = part[0] == 'I';
                }
                // Ends up as the last panel of the second canvas.
                target = panel;
            }
        }
    }
};

void BM_HitTestPhoneScreen(benchmark::State& state) {
    Screen s(static_cast<int>(state.range(0)));
    UISystem& ui = UISystem::Of(s.engine);
    float x = 0;
    for (auto _ : state) {
        // Sweeps x in steps of 37 up to 1924 and then back to 0, so successive hit tests ask about
        // different points.
        x = x > 1900 ? 0 : x + 37;
        benchmark::DoNotOptimize(ui.HitTest({x, 500}));
    }
    state.counters["graphics"] = static_cast<double>(ui.DrawList().size());
}
BENCHMARK(BM_HitTestPhoneScreen)->Arg(20)->Arg(60);

void BM_SliderSetValueFiring(benchmark::State& state) {
    Screen s(1);
    auto* slider = s.target->AddComponent<Slider>();
    slider->SetMaxValue(15);
    slider->SetWholeNumbers(true);
    int fired = 0;
    slider->onValueChanged.AddListener([&](float) { ++fired; });
    float v = 0;
    for (auto _ : state) {
        // Cycles 1 to 15 and back to 0 in whole steps, so successive calls pass different values
        // and rounding cannot merge two of them.
        v = v >= 15 ? 0 : v + 1;
        slider->SetValue(v);
    }
    benchmark::DoNotOptimize(fired);
}
BENCHMARK(BM_SliderSetValueFiring);

}  // namespace
