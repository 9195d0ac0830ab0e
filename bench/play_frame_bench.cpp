// Frame cost during play: the game's main scene in-process, a run started from the home
// screen's play button, and pieces dragged onto the board by pointer events (the automation's
// "dragpiece"), placement after placement. Every frame of the run is timed whole: the step
// of the world and drawing it offscreen (draw list and rasteriser). Prints the median, the
// 99th percentile and the slowest frame.
//
//   bench_play_frame_bench [--width W] [--height H] [--placements N] [--seed S] [--screenshot F]
//   bench_play_frame_bench --bot RUNS [--width W] [--height H] [--seed S] [--digest] [--frames-out F]
//                          [--narrow] [--redraw N]
//
// --screenshot saves the last frame of play of the first run, to see what was drawn.
//
// A run that ends before N placements, or in which a piece cannot be dragged (a dialog covers
// it), is followed by a fresh one (new world, new store), so only frames of play are counted,
// never the end-of-run screens.
//
// --bot RUNS times whole bot runs instead (the game's --bot: the home screen, placements,
// items, the revive dialog and the settlement screen, every frame of it), drawn as the
// software window draws: only the rectangles that changed since the last frame are drawn again
// (ChangedAreas, DrawAreas); the copy to the window's surface is not included.
//
// --digest (with --bot) also prints a digest of the whole picture after every frame, folded
// together: two builds of the rasteriser that print the same digest drew the same bytes in
// every frame of the runs. Taking it is not timed.
//
// --narrow draws two pixels at a time where the rasteriser would draw four (to compare the two;
// the pictures are the same bytes).
//
// --redraw N (with --bot) draws every frame's changed areas N more times and counts the fastest
// of the draws as the rasteriser's time: a figure the machine's other load moves much less, to
// compare two builds. The areas come out the same bytes at every draw.
//
// --frames-out F (with --bot) writes a line per frame, tab-separated: its number, the time it
// started (CLOCK_MONOTONIC, seconds, as `perf record -k CLOCK_MONOTONIC` stamps its samples),
// the step, the draw list built, the changed areas found and the rasteriser in milliseconds,
// the pixels drawn again, the list's triangles, and the CPU time of the step and of the draw
// over all threads (the draw's is above its wall time when the rasteriser's helpers share it;
// with --redraw, the mean over the draws).
#include "app/AutomationRunner.h"
#include "app/GameSetup.h"
#include "app/Session.h"
#include "engine/platform/Random.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <linux/perf_event.h>
#include <spdlog/spdlog.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

namespace {

using App::Json;
using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.f / 60.f;

struct Settings {
    int width = 540;
    int height = 960;
    int placements = 300;
    std::uint32_t seed = 1;
    std::filesystem::path screenshot;
    int botRuns = 0; // whole bot runs instead of placements
    bool digest = false;
    std::filesystem::path framesOut; // a line per frame of the bot runs
    int redraws = 0;                 // more draws of each frame, the fastest counted
};

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Milliseconds of every timed frame, whole and in its two halves.
struct Samples {
    std::vector<double> frame, step, draw;
    int stopped = 0; // runs that ended because a piece could not be dragged (a dialog over it)
};

// CPU time of the whole process (all its threads) in milliseconds.
double ProcessCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

double MonotonicSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// One frame of the bot runs, for --frames-out.
struct FrameRecord {
    double startedAt;                   // CLOCK_MONOTONIC seconds
    double step, list, changed, raster; // milliseconds
    double redrawn;                     // pixels drawn again
    size_t triangles;
    double stepCpu, drawCpu; // CPU milliseconds of all threads
};

// Steps and draws every frame, timing both together.
class TimedHost final : public App::AutomationHost {
public:
    TimedHost(App::Session& session, Engine::Renderer& renderer, Samples& samples)
        : m_session(session), m_renderer(renderer), m_samples(samples) {}

    bool StepFrame() override {
        auto start = Clock::now();
        m_session.Step(kFrame);
        auto stepped = Clock::now();
        m_session.Draw(m_renderer);
        auto end = Clock::now();
        if (recording) {
            m_samples.frame.push_back(Ms(end - start));
            m_samples.step.push_back(Ms(stepped - start));
            m_samples.draw.push_back(Ms(end - stepped));
        }
        return true;
    }
    bool Screenshot(const std::filesystem::path& file) override {
        m_session.Draw(m_renderer);
        return m_renderer.Screenshot(file);
    }
    void Quit() override {}

    bool recording = false;

private:
    App::Session& m_session;
    Engine::Renderer& m_renderer;
    Samples& m_samples;
};

struct Cell {
    int row, col;
};

// The first square of a matrix: its first 1, row by row (where "dragpiece" aims).
std::optional<Cell> FirstOne(const Json& matrix) {
    for (int i = 0; i < static_cast<int>(matrix.size()); ++i)
        for (int j = 0; j < static_cast<int>(matrix[i].size()); ++j)
            if (matrix[i][j].get<int>() == 1) return Cell{i, j};
    return std::nullopt;
}

// Lines a placement would fill, or -1 when the piece does not fit there.
int Score(const Json& board, const Json& matrix, Cell first, int row, int col) {
    bool filled[8][8];
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) filled[r][c] = board[r][c].get<int>() >= 0;
    for (int i = 0; i < static_cast<int>(matrix.size()); ++i)
        for (int j = 0; j < static_cast<int>(matrix[i].size()); ++j) {
            if (matrix[i][j].get<int>() != 1) continue;
            int r = row + i - first.row, c = col + j - first.col;
            if (r < 0 || r >= 8 || c < 0 || c >= 8 || filled[r][c]) return -1;
            filled[r][c] = true;
        }
    int lines = 0;
    for (int k = 0; k < 8; ++k) {
        bool fullRow = true, fullCol = true;
        for (int m = 0; m < 8; ++m) {
            fullRow = fullRow && filled[k][m];
            fullCol = fullCol && filled[m][k];
        }
        lines += fullRow + fullCol;
    }
    return lines;
}

struct Move {
    int slot, row, col;
};

// The placement that fills the most lines; ties go to the lowest, leftmost cell, which keeps
// the top of the board open and the runs long.
std::optional<Move> ChooseMove(const Json& state) {
    if (!state.contains("board") || !state.contains("slots")) return std::nullopt;
    const Json& board = state["board"];
    std::optional<Move> best;
    int bestLines = -1;
    for (int s = 0; s < 3; ++s) {
        const Json& slot = state["slots"][s];
        if (slot.is_null() || slot["empty"].get<bool>() || slot["grey"].get<bool>()) continue;
        auto first = FirstOne(slot["matrix"]);
        if (!first) continue;
        for (int row = 7; row >= 0; --row)
            for (int col = 0; col < 8; ++col) {
                int lines = Score(board, slot["matrix"], *first, row, col);
                if (lines > bestLines) {
                    bestLines = lines;
                    best = Move{s, row, col};
                }
            }
    }
    return best;
}

std::filesystem::path FreshDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "plintor-playbench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    return pattern;
}

// One run in a fresh world; returns the placements made. Frames are recorded from the first
// drag until no offered piece fits any more.
int PlayOneRun(const Settings& settings, std::uint32_t seed, int placementsWanted, Samples& samples) {
    std::filesystem::path dir = FreshDir();
    // An ordinary run, not the first-game guide: the store says the guide was finished.
    std::ofstream(dir / "prefs.json") << R"({"GuideId": 4})"
                                      << "\n";
    Engine::PlayerPrefs::Open(dir);
    Engine::Random::InitState(seed);
    int placed = 0;
    {
        App::AppOptions options;
        options.headless = true;
        options.width = settings.width;
        options.height = settings.height;
        App::GameHooks hooks = App::MakeGameHooks();
        App::Session session(options, hooks);
        session.FinishStartup(); // through the loading scene to the home screen
        Engine::RenderConfig config;
        config.width = settings.width;
        config.height = settings.height;
        auto renderer = Engine::CreateOffscreenRenderer(config);
        if (!renderer) {
            std::fprintf(stderr, "no offscreen renderer\n");
            std::exit(1);
        }
        TimedHost host(session, *renderer, samples);
        App::AutomationRunner runner(host);
        hooks.addAutomation(runner);

        runner.StepFrames(60); // the home screen settles; textures and glyphs are made
        Json tap = runner.Execute({{"cmd", "tap"}, {"name", "BtnPlayGame"}});
        if (tap.contains("error")) {
            std::fprintf(stderr, "cannot start a run: %s\n", tap["error"].get<std::string>().c_str());
            std::exit(1);
        }
        runner.StepFrames(60); // the board grows in and the pieces are dealt

        host.recording = true;
        while (placed < placementsWanted) {
            Json state = runner.Execute({{"cmd", "state"}});
            if (state.contains("run") && !state["run"]["playing"].get<bool>()) break;
            auto move = ChooseMove(state);
            if (!move) break;
            Json answer = runner.Execute(
                {{"cmd", "dragpiece"}, {"slot", move->slot}, {"cell", Json::array({move->row, move->col})}});
            if (answer.contains("error")) {
                ++samples.stopped;
                break;
            }
            ++placed;
        }
        host.recording = false;
        if (!settings.screenshot.empty() && seed == settings.seed) host.Screenshot(settings.screenshot);
        session.Shutdown();
    }
    Engine::PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
    return placed;
}

// Steps every frame and draws what changed, as the software window does, timing both.
class ChangedAreasHost final : public App::AutomationHost {
public:
    ChangedAreasHost(App::Session& session, int width, int height, bool digest, Samples& samples)
        : m_session(session), m_raster(width, height), m_viewport(Engine::CanvasViewport::Fit(width, height)),
          m_digest(digest), m_samples(samples) {}

    bool StepFrame() override {
        const double startedAt = records ? MonotonicSeconds() : 0;
        const double cpu0 = records ? ProcessCpuMs() : 0;
        auto start = Clock::now();
        m_session.Step(kFrame);
        auto stepped = Clock::now();
        const double cpu1 = records ? ProcessCpuMs() : 0;
        m_list.Clear();
        Engine::UISystem::Instance().BuildDrawList(m_list);
        auto built = Clock::now();
        const std::vector<Engine::PixelRect> areas =
            m_first ? std::vector<Engine::PixelRect>{{0, 0, m_raster.width(), m_raster.height()}}
                    : Engine::ChangedAreas(m_list, m_shown, m_viewport);
        auto compared = Clock::now();
        double frameRedrawn = 0;
        const size_t triangles = records ? m_list.triangleCount() : 0;
        Clock::duration raster{};
        if (!areas.empty()) {
            for (int i = 0; i <= redraws; ++i) {
                const auto drawing = Clock::now();
                m_raster.DrawAreas(m_list, m_viewport, areas);
                const Clock::duration took = Clock::now() - drawing;
                raster = i == 0 ? took : std::min(raster, took);
            }
            std::swap(m_shown, m_list);
            for (const Engine::PixelRect& a : areas) frameRedrawn += static_cast<double>(a.w) * a.h;
        }
        redrawn += frameRedrawn;
        m_first = false;
        const double cpu2 = records ? ProcessCpuMs() : 0;
        const Clock::duration draw = (compared - stepped) + raster;
        m_samples.frame.push_back(Ms(stepped - start + draw));
        m_samples.step.push_back(Ms(stepped - start));
        m_samples.draw.push_back(Ms(draw));
        if (records)
            records->push_back({startedAt, Ms(stepped - start), Ms(built - stepped), Ms(compared - built),
                                Ms(raster), frameRedrawn, triangles, cpu1 - cpu0,
                                (cpu2 - cpu1) / (redraws + 1)});
        if (m_digest) Fold(m_raster.pixels());
        return true;
    }
    bool Screenshot(const std::filesystem::path&) override { return false; }
    void Quit() override {}

    double redrawn = 0;                          // pixels drawn again, over all frames
    std::uint64_t digest = 0;                    // of every frame's picture, when asked for
    std::vector<FrameRecord>* records = nullptr; // every frame's figures, when asked for
    int redraws = 0;                             // more draws of every frame, the fastest counted

private:
    // FNV-1a over the picture's 64-bit words, folded into the digest of the frames before.
    void Fold(const std::vector<std::uint32_t>& pixels) {
        std::uint64_t h = 0xcbf29ce484222325ull ^ digest;
        const std::size_t words = pixels.size() / 2;
        for (std::size_t i = 0; i < words; ++i) {
            std::uint64_t w;
            std::memcpy(&w, pixels.data() + 2 * i, 8);
            h = (h ^ w) * 0x100000001b3ull;
        }
        if (pixels.size() % 2) h = (h ^ pixels.back()) * 0x100000001b3ull;
        digest = h;
    }

    App::Session& m_session;
    Engine::SoftwareRasterizer m_raster;
    Engine::CanvasViewport m_viewport;
    Engine::DrawList m_list, m_shown;
    bool m_first = true;
    bool m_digest;
    Samples& m_samples;
};

// Whole bot runs in one session, every frame timed; the bot's summary goes to stdout.
int PlayBotRuns(const Settings& settings, Samples& samples, double& redrawnShare, std::uint64_t& digest,
                std::vector<FrameRecord>* records) {
    std::filesystem::path dir = FreshDir();
    Engine::PlayerPrefs::Open(dir);
    Engine::Random::InitState(settings.seed);
    int rc = 0;
    {
        App::AppOptions options;
        options.headless = true;
        options.width = settings.width;
        options.height = settings.height;
        App::GameHooks hooks = App::MakeGameHooks();
        App::Session session(options, hooks);
        session.FinishStartup(); // through the loading scene to the home screen
        ChangedAreasHost host(session, settings.width, settings.height, settings.digest, samples);
        host.records = records;
        host.redraws = settings.redraws;
        App::AutomationRunner runner(host);
        hooks.addAutomation(runner);
        rc = hooks.runBot(settings.botRuns, runner);
        digest = host.digest;
        redrawnShare = samples.frame.empty()
                           ? 0
                           : host.redrawn / (static_cast<double>(settings.width) * settings.height *
                                             static_cast<double>(samples.frame.size()));
        session.Shutdown();
    }
    Engine::PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
    return rc;
}

bool WriteFrames(const std::filesystem::path& file, const std::vector<FrameRecord>& records) {
    std::ofstream out(file);
    out << "frame\tstarted_s\tstep_ms\tlist_ms\tchanged_ms\traster_ms\tredrawn_px\ttriangles\tstep_cpu_ms"
           "\tdraw_cpu_ms\n";
    char line[256];
    for (size_t i = 0; i < records.size(); ++i) {
        const FrameRecord& r = records[i];
        std::snprintf(line, sizeof(line), "%zu\t%.6f\t%.3f\t%.3f\t%.3f\t%.3f\t%.0f\t%zu\t%.3f\t%.3f\n", i,
                      r.startedAt, r.step, r.list, r.changed, r.raster, r.redrawn, r.triangles, r.stepCpu,
                      r.drawCpu);
        out << line;
    }
    return static_cast<bool>(out);
}

double Percentile(const std::vector<double>& sorted, double p) {
    size_t i = static_cast<size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(i, sorted.size() - 1)];
}

struct Summary {
    double median, p99, mean, max;
};

Summary Summarise(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    double sum = 0;
    for (double v : values) sum += v;
    return {Percentile(values, 0.5), Percentile(values, 0.99), sum / static_cast<double>(values.size()),
            values.back()};
}

int IntArg(int& i, int argc, char** argv) {
    if (i + 1 >= argc) {
        std::fprintf(stderr, "%s needs a value\n", argv[i]);
        std::exit(2);
    }
    return std::atoi(argv[++i]);
}

} // namespace

int main(int argc, char** argv) {
    Settings settings;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--width"))
            settings.width = IntArg(i, argc, argv);
        else if (!std::strcmp(argv[i], "--height"))
            settings.height = IntArg(i, argc, argv);
        else if (!std::strcmp(argv[i], "--placements"))
            settings.placements = IntArg(i, argc, argv);
        else if (!std::strcmp(argv[i], "--seed"))
            settings.seed = static_cast<std::uint32_t>(IntArg(i, argc, argv));
        else if (!std::strcmp(argv[i], "--screenshot") && i + 1 < argc)
            settings.screenshot = argv[++i];
        else if (!std::strcmp(argv[i], "--bot"))
            settings.botRuns = IntArg(i, argc, argv);
        else if (!std::strcmp(argv[i], "--digest"))
            settings.digest = true;
        else if (!std::strcmp(argv[i], "--redraw"))
            settings.redraws = std::max(IntArg(i, argc, argv), 0);
        else if (!std::strcmp(argv[i], "--narrow"))
            Engine::SoftwareRasterizer::SetWideRows(false);
        else if (!std::strcmp(argv[i], "--frames-out") && i + 1 < argc)
            settings.framesOut = argv[++i];
        else {
            std::fprintf(stderr,
                         "usage: %s [--width W] [--height H] [--placements N] [--seed S] [--screenshot F]\n"
                         "       %s --bot RUNS [--width W] [--height H] [--seed S] [--digest] "
                         "[--frames-out F] [--narrow] [--redraw N]\n",
                         argv[0], argv[0]);
            return 2;
        }
    }
    if (settings.width <= 0 || settings.height <= 0 || settings.placements <= 0) {
        std::fprintf(stderr, "width, height and placements must be positive\n");
        return 2;
    }
    spdlog::set_level(spdlog::level::err);

    if (settings.botRuns > 0) {
        Samples samples;
        double redrawn = 0;
        std::uint64_t digest = 0;
        std::vector<FrameRecord> records;
        const int rc =
            PlayBotRuns(settings, samples, redrawn, digest, settings.framesOut.empty() ? nullptr : &records);
        if (samples.frame.empty()) {
            std::fprintf(stderr, "no frame was timed\n");
            return 1;
        }
        Summary frame = Summarise(samples.frame), step = Summarise(samples.step),
                draw = Summarise(samples.draw);
        std::printf(
            "whole bot runs at %d x %d, drawn as the software window draws: %zu frames in %d runs%s\n",
            settings.width, settings.height, samples.frame.size(), settings.botRuns,
            rc == 0 ? "" : " (the bot reported an error)");
        std::printf("frame (step + draw): median %.2f ms, p99 %.2f ms, mean %.2f ms, max %.2f ms "
                    "(target at 1080 x 1920 on four cores: p99 < 6 ms)\n",
                    frame.median, frame.p99, frame.mean, frame.max);
        std::printf("  step alone: median %.2f ms, p99 %.2f ms; draw alone: median %.2f ms, p99 %.2f ms; "
                    "%.1f %% of the picture drawn again a frame on average\n",
                    step.median, step.p99, draw.median, draw.p99, redrawn * 100);
        if (settings.digest)
            std::printf("digest of every frame's picture: %016llx\n",
                        static_cast<unsigned long long>(digest));
        if (!settings.framesOut.empty() && !WriteFrames(settings.framesOut, records)) {
            std::fprintf(stderr, "cannot write %s\n", settings.framesOut.c_str());
            return 1;
        }
        return rc;
    }

    Samples samples;
    int placed = 0, runs = 0;
    while (placed < settings.placements) {
        int made = PlayOneRun(settings, settings.seed + static_cast<std::uint32_t>(runs),
                              settings.placements - placed, samples);
        ++runs;
        placed += made;
        if (made == 0) {
            std::fprintf(stderr, "a run made no placement; stopping\n");
            break;
        }
    }
    if (samples.frame.empty()) {
        std::fprintf(stderr, "no frame was timed\n");
        return 1;
    }
    Summary frame = Summarise(samples.frame), step = Summarise(samples.step), draw = Summarise(samples.draw);
    std::printf("play frames at %d x %d: %zu frames, %d placements in %d runs (%d of them stopped where a "
                "piece could not be dragged, as when a dialog covers it)\n",
                settings.width, settings.height, samples.frame.size(), placed, runs, samples.stopped);
    std::printf("frame (step + draw): median %.2f ms, p99 %.2f ms, mean %.2f ms, max %.2f ms "
                "(targets at 540 x 960: median < 4 ms, p99 < 8 ms)\n",
                frame.median, frame.p99, frame.mean, frame.max);
    std::printf("  step alone: median %.2f ms, p99 %.2f ms; draw alone: median %.2f ms, p99 %.2f ms\n",
                step.median, step.p99, draw.median, draw.p99);
    return 0;
}
