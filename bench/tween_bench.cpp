// The cost of one frame of tweens: the tweens phase alone, and a whole headless frame.
// The goal is 10,000 running tweens in well under a millisecond.
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {
using namespace Engine;

constexpr float kFrame = 1.f / 60.f;

// `count` objects under one root, each moving back and forth for ever, with durations
// spread so that loops end on different frames.
void StartMoves(int count) {
    auto& root = GameObject::Create("Root");
    for (int i = 0; i < count; ++i) {
        auto& t = GameObject::Create("Box", &root).transform();
        Tweens::DOLocalMove(t, {100, 50, 0}, 0.5f + 0.1f * static_cast<float>(i % 13))
            .SetEase(i % 2 ? Ease::OutQuad : Ease::InOutBack)
            .SetLoops(-1, LoopType::Yoyo);
    }
}

void SetFrameTime(Runtime& runtime) {
    runtime.time().deltaTime = kFrame;
    runtime.time().unscaledDeltaTime = kFrame;
}

// The tweens phase alone, on transforms.
void BM_TweenPhase_LocalMoves(benchmark::State& state) {
    Runtime runtime;
    auto& manager = runtime.Service<TweenManager>();
    StartMoves(static_cast<int>(state.range(0)));
    SetFrameTime(runtime);
    for (auto _ : state) manager.OnPhase(FramePhase::Tweens);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenPhase_LocalMoves)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The tweens phase alone, on plain floats: the manager's own overhead.
void BM_TweenPhase_Floats(benchmark::State& state) {
    Runtime runtime;
    auto& manager = runtime.Service<TweenManager>();
    auto& owner = GameObject::Create("Owner");
    std::vector<float> values(static_cast<size_t>(state.range(0)));
    for (size_t i = 0; i < values.size(); ++i) {
        float* v = &values[i];
        Tweens::DOFloat(
            &owner, [v] { return *v; }, [v](float x) { *v = x; }, 1, 0.5f + 0.1f * static_cast<float>(i % 13))
            .SetLoops(-1, LoopType::Restart);
    }
    SetFrameTime(runtime);
    for (auto _ : state) manager.OnPhase(FramePhase::Tweens);
    benchmark::DoNotOptimize(values.data());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenPhase_Floats)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A whole headless frame with the moving objects (update walk included).
void BM_Frame_LocalMoves(benchmark::State& state) {
    Runtime runtime;
    StartMoves(static_cast<int>(state.range(0)));
    for (auto _ : state) runtime.Step(kFrame);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Frame_LocalMoves)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Churn: every frame 100 short tweens end and 100 new ones begin, beside 10,000 running.
void BM_Frame_Churn(benchmark::State& state) {
    Runtime runtime;
    StartMoves(10000);
    auto& box = GameObject::Create("Churn").transform();
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) Tweens::DOScale(box, 1.f + static_cast<float>(i % 3), kFrame / 2);
        runtime.Step(kFrame);
    }
}
BENCHMARK(BM_Frame_Churn)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
