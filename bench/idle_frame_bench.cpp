// What an idle home screen (or, with --run, a run with three pieces offered) costs, headless:
// the main scene on that screen for a number of seconds of 1/60 s frames. Every frame is stepped and its draw
// list built; as in the window, only the pixels that changed since the last frame drawn are drawn again
// (ChangedAreas and DrawAreas). Prints how many frames changed the picture and how much of it, what the
// steps, the lists and the draws cost in CPU time of the whole process (the rasteriser's worker threads
// included), and all of it as a share of one core over the span of real time those frames stand for.
//
// An idle window runs only the frames that change something, a few a second, and sleeps in
// between, so each of its frames starts with caches that other programs have filled. --cold
// evicts the caches before each frame (outside what is timed) and also prints what the frames
// that changed the picture cost on average, step, list and draw together: the figure an idle
// window's frame is made of, less what SDL and the X server add.
//
//   bench_idle_frame_bench [--seconds S] [--width W] [--height H] [--run] [--cold]
#include "app/AutomationRunner.h"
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
#include <fstream>
#include <string>
#include <utility>
#include <vector>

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

// Runs frames for the automation commands (the tap that starts a run).
class StepHost final : public App::AutomationHost {
public:
    explicit StepHost(App::Session& session) : m_session(session) {}
    bool StepFrame() override {
        m_session.Step(1.f / 60.f);
        return true;
    }
    bool Screenshot(const std::filesystem::path&) override { return false; }
    void Quit() override {}

private:
    App::Session& m_session;
};

// Writes over more memory than the caches hold, as the other programs of a desktop do while an
// idle window sleeps.
void EvictCaches() {
    static std::vector<uint64_t> junk(64u << 20 >> 3);
    static uint64_t round = 0;
    ++round;
    for (size_t i = 0; i < junk.size(); i += 8) junk[i] += round;
}

} // namespace

int main(int argc, char** argv) {
    double seconds = 10;
    int width = 540, height = 960;
    bool run = false, cold = false;
    for (int i = 1; i < argc; ++i) {
        bool hasValue = i + 1 < argc;
        if (!std::strcmp(argv[i], "--run"))
            run = true;
        else if (!std::strcmp(argv[i], "--cold"))
            cold = true;
        else if (hasValue && !std::strcmp(argv[i], "--seconds"))
            seconds = std::atof(argv[++i]);
        else if (hasValue && !std::strcmp(argv[i], "--width"))
            width = std::atoi(argv[++i]);
        else if (hasValue && !std::strcmp(argv[i], "--height"))
            height = std::atoi(argv[++i]);
        else {
            std::fprintf(stderr, "usage: %s [--seconds S] [--width W] [--height H] [--run] [--cold]\n",
                         argv[0]);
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
    // A run is an ordinary one, not the first-game guide.
    if (run)
        std::ofstream(std::filesystem::path(pattern) / "prefs.json") << R"({"GuideId": 4})"
                                                                     << "\n";
    Engine::PlayerPrefs::Open(pattern);
    Engine::Random::InitState(1);

    int frames = 0, drawn = 0;
    double stepMs = 0, listMs = 0, drawMs = 0, pixels = 0, changedFrameMs = 0;
    {
        App::AppOptions options;
        options.headless = true;
        App::Session session(options, App::MakeGameHooks());
        session.FinishStartup(); // through the loading scene to the home screen
        if (run) {
            StepHost host(session);
            App::AutomationRunner runner(host);
            App::MakeGameHooks().addAutomation(runner);
            runner.StepFrames(30);
            App::Json tap = runner.Execute({{"cmd", "tap"}, {"name", "BtnPlayGame"}});
            if (tap.contains("error")) {
                std::fprintf(stderr, "cannot start a run: %s\n", tap["error"].get<std::string>().c_str());
                return 1;
            }
            runner.StepFrames(120); // the board grows in and the pieces are dealt
        }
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
            if (cold) EvictCaches();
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
            if (!areas.empty()) changedFrameMs += t3 - t0;
            stepMs += t1 - t0;
            listMs += t2 - t1;
            drawMs += t3 - t2;
        }
        session.Shutdown();
    }
    Engine::PlayerPrefs::Close();
    std::filesystem::remove_all(pattern);

    const double spanMs = seconds * 1000;
    std::printf("idle %s at %d x %d%s for %.1f s: %d frames, %d changed the picture (%.1f a second), "
                "%.1f %% of its pixels each on average\n",
                run ? "run, three pieces offered," : "home screen", width, height,
                cold ? ", cold caches," : "", seconds, frames, drawn, drawn / seconds,
                drawn ? 100 * pixels / drawn / (static_cast<double>(width) * height) : 0.0);
    std::printf("  CPU: steps %.3f ms a frame, lists %.3f ms a frame, draws %.2f ms a drawn frame\n",
                stepMs / frames, listMs / frames, drawn ? drawMs / drawn : 0.0);
    std::printf("  CPU at 60 frames a second: %.2f %% of a core\n",
                100 * (stepMs + listMs + drawMs) / spanMs);
    if (cold)
        std::printf("  a frame that changed the picture: %.3f ms\n", drawn ? changedFrameMs / drawn : 0.0);
    return 0;
}
