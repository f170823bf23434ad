// Per-frame cost of the animation and audio systems with a house's worth of doors and sounds.
#include <benchmark/benchmark.h>

#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"

using namespace lb;

namespace {

// Each benchmark here builds its own engine, so the objects of one are not carried into the next.
std::unique_ptr<Engine> QuietEngine() {
    EngineOptions o;
    o.echoLog = false;
    auto e = std::make_unique<Engine>(o);
    e->CreateScene("Bench");
    return e;
}

std::shared_ptr<AnimatorController> DoorController() {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Swing";
    clip->length = 1;
    clip->loop = true;  // keeps every door busy sampling
    // The leaf turns from 0 to 90 degrees in the first half and back to 0 at time 1, so the last
    // key equals the first and the loop restarts without a jump.
    clip->curves.push_back({"Leaf", CurveProperty::LocalEulerAngles, {{0, {0, 0, 0}}, {0.5f, {0, 90, 0}}, {1, {0, 0, 0}}}});
    auto ctl = std::make_shared<AnimatorController>();
    ctl->name = "Door";
    ctl->parameters = {{"Open", ParameterType::Bool}, {"Knock", ParameterType::Trigger}};
    // Closed has no clip, so a door has curves to sample only while it is in Open.
    ctl->states = {{"Closed", nullptr, 1}, {"Open", clip, 1}};
    ctl->transitions.push_back({"Closed", "Open", {{"Open", ConditionMode::If}}});
    ctl->transitions.push_back({"Open", "Closed", {{"Open", ConditionMode::IfNot}}});
    ctl->transitions.push_back({"", "Closed", {{"Knock", ConditionMode::If}}});
    return ctl;
}

// Animators evaluated per frame, each sampling a one-curve clip.
void BM_AnimatorsPerFrame(benchmark::State& state) {
    auto e = QuietEngine();
    auto ctl = DoorController();
    for (int i = 0; i < state.range(0); ++i) {
        SceneObject* door = e->CreateObject("Door" + std::to_string(i));
        // The child's name has to match the "Leaf" that the clip's curve is addressed to.
        e->CreateObject("Leaf", door);
        auto* a = door->AddComponent<Animator>();
        // One controller, and so one clip, is shared by all the doors; only the Animator is per
        // door.
        a->controller = ctl;
        a->SetBool("Open", true);
    }
    AnimationSystem& sys = AnimationSystem::Of(*e);
    // One untimed step first, with Open already set, keeps the work of the first update out of the
    // measured frames.
    sys.PostUpdate(1.0f / 60);
    for (auto _ : state) sys.PostUpdate(1.0f / 60);
    // Counts one item per door per frame, so 400 doors over 1000 iterations make 400000 items and
    // the two sizes can be compared by their item rates.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatorsPerFrame)->Arg(100)->Arg(400);

// The audio system's frame with sources playing a looped clip and a one-shot each.
void BM_AudioFrame(benchmark::State& state) {
    auto e = QuietEngine();
    auto loopClip = AudioClip::Silence("hum", 5);
    auto shot = AudioClip::Silence("tick", 1000);
    e->CreateObject("Ears")->AddComponent<AudioListener>();
    for (int i = 0; i < state.range(0); ++i) {
        auto* s = e->CreateObject("Source" + std::to_string(i))->AddComponent<AudioSource>();
        s->clip = loopClip;
        s->loop = true;
        s->spatialBlend = 1;
        s->Play();
        s->PlayOneShot(shot);
    }
    AudioSystem& sys = AudioSystem::Of(*e);
    // The sounds are started once, before the loop, so the cost of Play and PlayOneShot is not in
    // the figure.
    for (auto _ : state) sys.EndFrame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AudioFrame)->Arg(100);

void BM_GetAxis(benchmark::State& state) {
    auto e = QuietEngine();
    e->CreateObject("Joystick")->AddComponent<Joystick>()->SetDirection(0.3f, 0.7f);
    InputState& in = InputState::Of(*e);
    // The result is otherwise unused; DoNotOptimize stops the compiler from discarding it and,
    // with it, the work being timed.
    for (auto _ : state) benchmark::DoNotOptimize(in.GetAxis("Vertical"));
}
BENCHMARK(BM_GetAxis);

}  // namespace
