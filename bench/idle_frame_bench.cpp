// What an idle home screen costs, headless: the main scene on its home screen for a number of
// seconds of 1/60 s frames. Every frame is stepped and its draw list built; as in the window,
// only the pixels that changed since the last frame drawn are drawn again (ChangedAreas and
// DrawAreas). Prints how many frames changed the picture and how much of it, what the steps,
// the lists and the draws cost in CPU time of the whole
// process (the rasteriser's worker threads included), and all of it as a share of one core
// over the span of real time those frames stand for.
//
//   bench_idle_frame_bench [--seconds S] [--width W] [--height H]
#include "app/GameSetup.h"
#include "app/Session.h"
#include "engine/platform/Random.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UISystem.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>

#include <time.h>

#include <spdlog/spdlog.h>
#include <unistd.h>

namespace {

// CPU time of the whole process, every thread, in milliseconds.
double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    double seconds = 10;
    int width = 540, height = 960;
    for (int i = 1; i < argc; ++i) {
        bool hasValue = i + 1 < argc;
        if (hasValue && !std::strcmp(argv[i], "--seconds"))
            seconds = std::atof(argv[++i]);
        else if (hasValue && !std::strcmp(argv[i], "--width"))
            width = std::atoi(argv[++i]);
        else if (hasValue && !std::strcmp(argv[i], "--height"))
            height = std::atoi(argv[++i]);
        else {
            std::fprintf(stderr, "usage: %s [--seconds S] [--width W] [--height H]\n", argv[0]);
            return 2;
        }
    }
    if (seconds <= 0 || width <= 0 || height <= 0) {
        std::fprintf(stderr, "seconds, width and height must be positive\n");
        return 2;
    }
    spdlog::set_level(spdlog::level::err);

    std::string pattern = (std::filesystem::temp_directory_path() / "plintor-idlebench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 1;
    Engine::PlayerPrefs::Open(pattern);
    Engine::Random::InitState(1);

    int frames = 0, drawn = 0;
    double stepMs = 0, listMs = 0, drawMs = 0, pixels = 0;
    {
        App::AppOptions options;
        options.headless = true;
        App::Session session(options, App::MakeGameHooks());
        session.FinishStartup(); // through the loading scene to the home screen
        Engine::SoftwareRasterizer raster(width, height);
        const Engine::CanvasViewport viewport = Engine::CanvasViewport::Fit(width, height);
        Engine::DrawList list, shown;
        // A second of warm-up: the first frames make the textures and glyph pictures.
        for (int i = 0; i < 60; ++i) {
            session.Step(1.f / 60.f);
            list.Clear();
            Engine::UISystem::Instance().BuildDrawList(list);
            raster.Draw(list, viewport);
        }
        std::swap(shown, list);

        const int total = static_cast<int>(seconds * 60 + 0.5);
        for (frames = 0; frames < total; ++frames) {
            double t0 = CpuMs();
            session.Step(1.f / 60.f);
            double t1 = CpuMs();
            list.Clear();
            Engine::UISystem::Instance().BuildDrawList(list);
            const std::vector<Engine::PixelRect> areas = Engine::ChangedAreas(list, shown, viewport);
            double t2 = CpuMs();
            if (!areas.empty()) {
                raster.DrawAreas(list, viewport, areas);
                std::swap(shown, list);
                ++drawn;
                for (const Engine::PixelRect& area : areas) pixels += static_cast<double>(area.w) * area.h;
            }
            double t3 = CpuMs();
            stepMs += t1 - t0;
            listMs += t2 - t1;
            drawMs += t3 - t2;
        }
        session.Shutdown();
    }
    Engine::PlayerPrefs::Close();
    std::filesystem::remove_all(pattern);

    const double spanMs = seconds * 1000;
    std::printf("idle home screen at %d x %d for %.1f s: %d frames, %d changed the picture (%.1f a second), "
                "%.1f %% of its pixels each on average\n",
                width, height, seconds, frames, drawn, drawn / seconds,
                drawn ? 100 * pixels / drawn / (static_cast<double>(width) * height) : 0.0);
    std::printf("  CPU: steps %.3f ms a frame, lists %.3f ms a frame, draws %.2f ms a drawn frame\n",
                stepMs / frames, listMs / frames, drawn ? drawMs / drawn : 0.0);
    std::printf("  CPU at 60 frames a second: %.2f %% of a core\n",
                100 * (stepMs + listMs + drawMs) / spanMs);
    return 0;
}
