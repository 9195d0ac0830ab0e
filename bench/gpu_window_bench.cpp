// What the GPU window costs per frame on the display it is run on (DISPLAY, or the video driver
// SDL_VIDEODRIVER names): the main scene's home screen drawn into a GPU window for a number of
// seconds of 1/60 s frames, as the window loop draws it (only what changed), then the same
// screen drawn whole for a number of frames (the cost of an exposure, a resize, a screen that
// changes everywhere). Prints, for the frames that changed the picture and for the whole ones,
// the CPU time of the whole process spent while the frame was drawn (the driver's threads
// included) and the wall time that took, the slowest included; and the whole process's CPU over
// the idle seconds (steps and lists as well, and whatever the driver does after a frame's drawing
// returned: where a frame is not waited for, as in an offscreen buffer, only this counts it).
// Where OpenGL is drawn on the CPU, its thread count is the driver's own (LP_NUM_THREADS, read
// from the environment).
//
//   bench_gpu_window_bench [--seconds S] [--whole N] [--width W] [--height H]
#include "app/GameSetup.h"
#include "app/Session.h"
#include "engine/platform/Random.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <time.h>

#include <SDL.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

namespace {

double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double WallMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A changed frame that redraws fewer pixels than this is counted as a small one (a sparkle, a
// dot), the others as large (a cloud's step).
constexpr double kSmall = 10000;

struct Tally {
    int frames = 0;
    double cpuMs = 0, wallMs = 0, slowestMs = 0;

    void Add(double cpu, double wall) {
        ++frames;
        cpuMs += cpu;
        wallMs += wall;
        slowestMs = std::max(slowestMs, wall);
    }
    void Print(const char* what) const {
        if (frames == 0) {
            std::printf("  %s: none\n", what);
            return;
        }
        std::printf("  %s: %d, CPU %.3f ms a frame, wall %.3f ms a frame (slowest %.3f ms)\n", what, frames,
                    cpuMs / frames, wallMs / frames, slowestMs);
    }
};

} // namespace

int main(int argc, char** argv) {
    double seconds = 10;
    int whole = 60, width = 540, height = 960;
    for (int i = 1; i < argc; ++i) {
        bool hasValue = i + 1 < argc;
        if (hasValue && !std::strcmp(argv[i], "--seconds"))
            seconds = std::atof(argv[++i]);
        else if (hasValue && !std::strcmp(argv[i], "--whole"))
            whole = std::atoi(argv[++i]);
        else if (hasValue && !std::strcmp(argv[i], "--width"))
            width = std::atoi(argv[++i]);
        else if (hasValue && !std::strcmp(argv[i], "--height"))
            height = std::atoi(argv[++i]);
        else {
            std::fprintf(stderr, "usage: %s [--seconds S] [--whole N] [--width W] [--height H]\n", argv[0]);
            return 2;
        }
    }
    if (seconds <= 0 || whole < 0 || width <= 0 || height <= 0) {
        std::fprintf(stderr, "seconds and the sizes must be positive, whole frames not negative\n");
        return 2;
    }
    spdlog::set_level(spdlog::level::err);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "no video: %s\n", SDL_GetError());
        return 1;
    }

    std::string pattern = (std::filesystem::temp_directory_path() / "plintor-gpubench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 1;
    Engine::PlayerPrefs::Open(pattern);
    Engine::Random::InitState(1);

    int code = 0;
    {
        Engine::RenderConfig config;
        config.width = width;
        config.height = height;
        auto window = Engine::CreateGpuWindowRenderer(config);
        if (!window) {
            std::fprintf(stderr, "no GPU window on this display\n");
            code = 1;
        } else {
            App::AppOptions options;
            options.headless = true;
            App::Session session(options, App::MakeGameHooks());
            session.FinishStartup(); // through the loading scene to the home screen
            Engine::DrawList list;
            auto frame = [&] {
                SDL_PumpEvents();
                session.Step(1.f / 60.f);
                list.Clear();
                Engine::UISystem::Instance().BuildDrawList(list);
            };
            // A second of warm-up: the first frames make the textures and the driver's programs.
            for (int i = 0; i < 60; ++i) {
                frame();
                window->Draw(list);
            }
            Tally changed, all, wholeFrames, small, large;
            Engine::DrawList shown = list;
            double smallPixels = 0, largePixels = 0;
            const int total = static_cast<int>(seconds * 60 + 0.5);
            const double idleCpu = CpuMs(), idleWall = WallMs();
            for (int i = 0; i < total; ++i) {
                frame();
                // What the window draws again, found as it finds it (outside what is timed).
                double pixels = 0;
                for (const Engine::PixelRect& r : Engine::ChangedAreas(list, shown, window->viewport()))
                    pixels += static_cast<double>(r.w) * r.h;
                const double cpu = CpuMs(), wall = WallMs();
                window->Draw(list);
                const double cpuSpent = CpuMs() - cpu, wallSpent = WallMs() - wall;
                all.Add(cpuSpent, wallSpent);
                if (window->lastFrameChanged()) {
                    changed.Add(cpuSpent, wallSpent);
                    (pixels < kSmall ? small : large).Add(cpuSpent, wallSpent);
                    (pixels < kSmall ? smallPixels : largePixels) += pixels;
                    shown = list;
                }
                // Paced as the window loop paces it, so that the driver's threads go to sleep
                // between frames as they do there.
                SDL_Delay(static_cast<Uint32>(std::max(0.0, 1000.0 / 60 - wallSpent)));
            }
            const double idleCpuMs = CpuMs() - idleCpu, idleWallMs = WallMs() - idleWall;
            for (int i = 0; i < whole; ++i) {
                frame();
                window->Invalidate();
                const double cpu = CpuMs(), wall = WallMs();
                window->Draw(list);
                wholeFrames.Add(CpuMs() - cpu, WallMs() - wall);
            }
            session.Shutdown();
            const char* threads = std::getenv("LP_NUM_THREADS");
            std::printf("GPU window (%s) at %d x %d, home screen, driver threads %s\n",
                        window->device().c_str(), width, height, threads ? threads : "(driver's choice)");
            std::printf("  idle for %.1f s: %.1f changed frames a second; the process %.2f %% of a core, "
                        "of it in drawing %.2f %%\n",
                        seconds, changed.frames / seconds, 100 * idleCpuMs / idleWallMs,
                        100 * all.cpuMs / idleWallMs);
            changed.Print("changed frames");
            std::printf("  of them redrawing under %.0f pixels (%.0f on average):\n  ", kSmall,
                        small.frames ? smallPixels / small.frames : 0.0);
            small.Print("small");
            std::printf("  redrawing more (%.0f on average):\n  ",
                        large.frames ? largePixels / large.frames : 0.0);
            large.Print("large");
            wholeFrames.Print("whole frames");
        }
    }
    Engine::PlayerPrefs::Close();
    std::filesystem::remove_all(pattern);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return code;
}
