// Frame cost of the object model: a Runtime::Step over many objects whose components do
// a trivial Update, laid out flat and as a UI-like tree, and with a timed sequence each.
#include "engine/async/Coroutine.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

#include <benchmark/benchmark.h>

namespace {

constexpr float kFrame = 1 / 60.f;

struct Spinner : Engine::Behaviour {
    float angle = 0;
    void Update() override { angle += Engine::Time::deltaTime() * 90; }
};

Engine::Coroutine Blink(float* phase) {
    for (;;) {
        co_await Engine::WaitForSeconds{0.02f};
        *phase += 1;
    }
}

// Every object a root of the scene.
void BM_FrameFlat(benchmark::State& state) {
    Engine::Runtime rt;
    const auto n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) Engine::GameObject::Create("Obj").AddComponent<Spinner>();
    rt.Step(kFrame); // the Starts
    for (auto _ : state) rt.Step(kFrame);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameFlat)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A canvas with rows of cells, each cell with one component: the shape of a board screen.
void BM_FrameTree(benchmark::State& state) {
    Engine::Runtime rt;
    const auto n = static_cast<int>(state.range(0));
    auto& canvas = Engine::GameObject::Create("Canvas");
    Engine::GameObject* row = nullptr;
    for (int i = 0; i < n; ++i) {
        if (i % 25 == 0) row = &Engine::GameObject::Create("Row", &canvas);
        Engine::GameObject::Create("Cell", row).AddComponent<Spinner>();
    }
    rt.Step(kFrame);
    for (auto _ : state) rt.Step(kFrame);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameTree)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The flat scene again, each component also running a timed sequence.
void BM_FrameWithSequences(benchmark::State& state) {
    Engine::Runtime rt;
    const auto n = static_cast<int>(state.range(0));
    std::vector<float> phases(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        Engine::GameObject::Create("Obj").AddComponent<Spinner>().StartCoroutine(Blink(&phases[i]));
    rt.Step(kFrame);
    for (auto _ : state) rt.Step(kFrame);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameWithSequences)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
