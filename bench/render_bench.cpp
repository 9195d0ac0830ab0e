// One frame of a busy canvas (500 sprites and 50 texts) turned into a draw list and drawn
// headless by our software rasteriser, at the default 540 × 960 (target < 4 ms) and at the full
// 1080 × 1920; and the rasteriser alone on 1, 2 and 4 threads, for machines with few cores.
#include "content/DemoScene.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Random.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <memory>

using namespace Engine;

namespace {

// Fixture built afresh inside each benchmark that uses it, before the timed loop, so its set-up is
// not in the figures. BuildList reaches the interface through UISystem::Instance(), not through
// runtime.
struct BusyScene {
    Runtime runtime;
    DrawList list;

    BusyScene() {
        runtime.scenes().RegisterScene("Bench", [](Scene&) {
            GameObject& root = GameObject::Create("Canvas");
            root.AddComponent<Canvas>();
            GameObject& bg = GameObject::Create("Background", &root);
            bg.transform().Stretch();
            bg.AddComponent<Image>().SetColor(Color::FromRGBA32(0x22, 0x33, 0x5E));

            const char* sprites[] = {"btn_green", "btn_blue", "panel",   "icon_star", "icon_diamond",
                                     "icon_coin", "white",    "red_dot", "glow"};
            // The fixed seed gives every BusyScene the same layout, so runs can be compared.
            // Values are drawn in sequence: adding, dropping or moving one Range call changes all
            // sprites and texts after it. The braces below keep each pair in left-to-right order.
            RandomSource random(1234);
            for (int i = 0; i < 500; ++i) {
                GameObject& g = GameObject::Create(fmt::format("Sprite{}", i), &root);
                g.transform().SetAnchoredPosition({random.Range(-500.f, 500.f), random.Range(-900.f, 900.f)});
                g.transform().SetSizeDelta({random.Range(40.f, 200.f), random.Range(40.f, 200.f)});
                // Turns 100 of the 500 sprites (0, 5, ... 495), and only these take an extra
                // random number.
                if (i % 5 == 0) g.transform().SetLocalEulerAngles({0, 0, random.Range(0.f, 360.f)});
                Image& image = g.AddComponent<Image>();
                // Neighbouring sprites get different pictures. With nine names and 500 sprites,
                // the first five names are used 56 times and the other four 55 times.
                const char* name = sprites[i % std::size(sprites)];
                // SetSprite comes first because its success guards the dereference of sprite(). If
                // it fails, the image keeps its type but is still coloured and stays in the scene.
                if (image.SetSprite("UIAtlas", name) && image.sprite()->HasBorder())
                    image.SetType(Image::Type::Sliced);
                image.SetColor(Color(1, 1, 1, random.Range(0.5f, 1.f)));
            }
            for (int i = 0; i < 50; ++i) {
                GameObject& g = GameObject::Create(fmt::format("Text{}", i), &root);
                g.transform().SetAnchoredPosition({random.Range(-300.f, 300.f), random.Range(-900.f, 900.f)});
                g.transform().SetSizeDelta({420, 80});
                Text& text = g.AddComponent<Text>();
                // Odd texts are Latin and even ones mostly Chinese, each with its own number: i =
                // 1 gives "Score 137", i = 2 gives "第 2 关 · 得分".
                text.SetText(i % 2 ? fmt::format("Score {}", i * 137) : fmt::format("第 {} 关 · 得分", i));
                // Evaluates as 36 + ((i % 4) * 6), so sizes cycle through 36, 42, 48 and 54. Even
                // (Chinese) texts get 36 or 48, odd ones 42 or 54.
                text.SetFontSize(36 + i % 4 * 6);
                text.SetAlignment(TextAnchor::MiddleCenter);
            }
        });
        runtime.scenes().LoadScene("Bench");
        // The only step this scene takes: the timed loops cover list building and drawing of a
        // still scene, not updates.
        runtime.Step(1.f / 60.f);
    }

    void BuildList() {
        // One list serves all iterations, so it is emptied to hold a single frame.
        list.Clear();
        UISystem::Instance().BuildDrawList(list);
    }
};

void BM_Frame(benchmark::State& state) {
    spdlog::set_level(spdlog::level::warn);
    BusyScene scene;
    RenderConfig config;
    config.width = static_cast<int>(state.range(0));
    config.height = static_cast<int>(state.range(1));
    auto renderer = CreateOffscreenRenderer(config);
    scene.BuildList();
    renderer->Draw(scene.list); // textures and glyph pictures are made once, before timing
    for (auto _ : state) {
        scene.BuildList();
        renderer->Draw(scene.list);
    }
    // Read once after the loop, from the last list built; the scene does not change between
    // iterations.
    state.counters["batches"] = static_cast<double>(scene.list.batches().size());
    state.counters["triangles"] = static_cast<double>(scene.list.triangleCount());
}

void BM_BuildDrawList(benchmark::State& state) {
    spdlog::set_level(spdlog::level::warn);
    BusyScene scene;
    for (auto _ : state) {
        scene.BuildList();
        // Nothing else reads the list here, so this keeps the compiler from treating the result as
        // unused.
        benchmark::DoNotOptimize(scene.list.batches().data());
    }
}

// Redraws one list built beforehand. Set against BM_Frame at the same size, the difference is
// roughly the cost of building the list.
void BM_DrawOnly(benchmark::State& state) {
    spdlog::set_level(spdlog::level::warn);
    BusyScene scene;
    RenderConfig config;
    config.width = static_cast<int>(state.range(0));
    config.height = static_cast<int>(state.range(1));
    auto renderer = CreateOffscreenRenderer(config);
    scene.BuildList();
    renderer->Draw(scene.list);
    for (auto _ : state) renderer->Draw(scene.list);
}

void BM_RasterThreads(benchmark::State& state) {
    spdlog::set_level(spdlog::level::warn);
    BusyScene scene;
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    SoftwareRasterizer raster(width, height, static_cast<int>(state.range(2)));
    // Depends only on the picture size, so it is worked out once, outside the timing.
    const CanvasViewport viewport = CanvasViewport::Fit(width, height);
    scene.BuildList();
    raster.Draw(scene.list, viewport);
    for (auto _ : state) raster.Draw(scene.list, viewport);
    state.counters["threads"] = raster.threads();
}

// The demo scene: what a real screen of ours costs.
void BM_DemoFrame(benchmark::State& state) {
    spdlog::set_level(spdlog::level::warn);
    Runtime runtime;
    Content::RegisterDemoScene(runtime.scenes());
    runtime.scenes().LoadScene(Content::kDemoSceneName);
    runtime.Step(1.f / 60.f);
    RenderConfig config;
    config.width = static_cast<int>(state.range(0));
    config.height = static_cast<int>(state.range(1));
    auto renderer = CreateOffscreenRenderer(config);
    DrawList list;
    UISystem::Instance().BuildDrawList(list);
    renderer->Draw(list);
    for (auto _ : state) {
        list.Clear();
        UISystem::Instance().BuildDrawList(list);
        renderer->Draw(list);
    }
    state.counters["triangles"] = static_cast<double>(list.triangleCount());
}

} // namespace

BENCHMARK(BM_DemoFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawOnly)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);
// Arguments are width, height and threads: 540 × 960 with 1, 2 and 4 threads, then 1080 × 1920
// with one. Real time is needed because the default clock counts the calling thread's CPU time,
// which would leave out work done on other threads.
BENCHMARK(BM_RasterThreads)
    ->ArgsProduct({{540}, {960}, {1, 2, 4}})
    ->Args({1080, 1920, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
