#include "app/App.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/MixerAudioDevice.h"

#include "app/Loops.h"
#include "app/RunRecorder.h"
#include "app/RunReplay.h"
#include "app/ScriptReader.h"
#include "app/SdlStartEnvironment.h"
#include "app/Session.h"
#include "app/SessionStart.h"
#include "app/WindowHost.h"
#include "engine/assets/PictureLibrary.h"
#include "engine/assets/Resources.h"
#include "engine/async/WorkerThread.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Random.h"
#include "engine/platform/SdlSettings.h"
#include "engine/render/OpenGlWarmUp.h"
#include "engine/render/SoftwareOpenGlThreads.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/FontLibrary.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <system_error>

#include <SDL.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace App {

int FrameLimit(const AppOptions& options) {
    if (options.frames) return *options.frames;
    if (options.seconds) return FramesFor(*options.seconds);
    return -1;
}

void PrintAnswer(const std::string& answer) {
    std::fwrite(answer.data(), 1, answer.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

namespace {

// What SDL reads from the environment when it starts. Set before any other thread runs: the
// environment is not safe to change beside threads that read it.
void PrepareSdlEnvironment(bool headless) {
    if (headless) {
        // No window and no sound card: the same run gives the same frames everywhere.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
}

// SDL for the lifetime of the run, and the picture library (opened when first used) with it.
struct SdlSystem {
    bool ok = false;
    explicit SdlSystem(bool headless) {
        // A window turns SIGINT and SIGTERM into a quit event, so the game ends cleanly; a
        // headless run reads no events and leaves the signals alone.
        if (headless) Engine::SdlSettings::Set(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            spdlog::error("SDL could not start: {}", SDL_GetError());
            return;
        }
        ok = true;
    }
    ~SdlSystem() {
        Engine::PictureLibrary::QuitIfOpen();
        SDL_Quit();
    }
};

bool OpenPreferences(const AppOptions& options) {
    std::filesystem::path dir = options.dataDir.empty() ? Engine::DataFolder::Default() : options.dataDir;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        spdlog::error("Cannot make the data directory {}: {}", dir.string(), ec.message());
        return false;
    }
    Engine::PlayerPrefs::Open(dir);
    return true;
}

int RefuseFile(const char* flag, const std::string& problem) {
    std::cerr << "plintor: " << flag << ": " << problem << "\n";
    return 2;
}

// A replay starts from the recording's store, in a data directory of its own: the one given,
// which must not hold a store already (a replay never overwrites a player's progress), or a
// temporary one. Gives the reason when it cannot.
std::string PrepareReplayStore(AppOptions& options, const RunReplay& replay,
                               std::filesystem::path& temporary) {
    std::error_code ec;
    if (options.dataDir.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "plintor-replay-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return "cannot make a temporary data directory";
        temporary = pattern;
        options.dataDir = temporary;
    } else if (std::filesystem::exists(options.dataDir / "prefs.json", ec)) {
        return "the data directory " + options.dataDir.string() +
               " holds a store already; a replay starts from the recording's store in an empty one";
    }
    std::filesystem::create_directories(options.dataDir, ec);
    std::ofstream out(options.dataDir / "prefs.json", std::ios::binary | std::ios::trunc);
    out << replay.store().dump();
    out.close();
    if (!out) return "cannot write the recording's store into " + options.dataDir.string();
    return {};
}

// The device's language as the game's tables know it.
std::string DeviceLang() {
    using Engine::SystemLanguage;
    const SystemLanguage l = Engine::Application::systemLanguage();
    return l == SystemLanguage::Chinese || l == SystemLanguage::ChineseSimplified ||
                   l == SystemLanguage::ChineseTraditional
               ? "zh"
               : "en";
}

std::string LocalTimeText(const Engine::DateTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute, std::min(t.second, 59));
    return text;
}

} // namespace

int Run(int argc, const char* const* argv, const GameHooks& hooks) {
    // stdout carries automation answers only; everything else is logged on stderr.
    spdlog::set_default_logger(spdlog::stderr_color_mt("plintor"));

    AppOptions options;
    if (auto exitCode = ParseCommandLine(argc, argv, options)) return *exitCode;
    if (options.botRuns && !hooks.runBot) {
        std::cerr << "plintor: --bot: bot not available yet\n";
        return 2;
    }

    std::unique_ptr<ScriptReader> script;
    if (!options.script.empty()) {
        script = ScriptReader::Open(options.script);
        if (!script) return 2;
    }
    std::unique_ptr<RunReplay> replay;
    std::filesystem::path replayDir; // a temporary data directory, removed at the end
    if (!options.replay.empty()) {
        std::string problem;
        replay = RunReplay::Load(options.replay, &problem);
        if (!replay) return RefuseFile("--replay", problem);
        replay->Apply(options);
        options.replayFrames = replay->frames();
        if (problem = PrepareReplayStore(options, *replay, replayDir); !problem.empty())
            return RefuseFile("--replay", problem);
    }
    std::unique_ptr<RunRecorder> recorder;
    if (!options.record.empty()) {
        std::string problem;
        recorder = RunRecorder::Open(options.record, &problem);
        if (!recorder) return RefuseFile("--record", problem);
        // A recording keeps what the run started from, so the same start can be made again.
        if (!options.seed) options.seed = std::random_device{}();
        if (!options.now) options.now = LocalTimeText(Engine::Clock::Current().Now());
    }
    if (!options.lang.empty()) // the language the game's text tables follow
        setenv("LANGUAGE", options.lang == "zh" ? "zh_CN" : "en_US", 1);
    else if (!options.deviceLang.empty()) // a replay: the recording device's language
        setenv("LANGUAGE", options.deviceLang == "zh" ? "zh_CN" : "en_US", 1);
    if (options.seed) Engine::Random::InitState(*options.seed);

    PrepareSdlEnvironment(options.headless);
    // Before any thread runs; undone once SDL is up and no thread of ours reads the environment.
    SdlStartEnvironment startEnvironment;
    // A window drawn on the GPU loads the OpenGL driver beside SDL's start and the first scene.
    if (!options.headless && options.renderer != "software") {
        Engine::SoftwareOpenGlThreads::SetDefault(options.width, options.height);
        Engine::OpenGlWarmUp::Process().Start();
    }
    // The game's pictures are read and decoded on threads of their own from here on, beside SDL's
    // start and the window's; only the first scene's are read here, and it waits only for those.
    Engine::Resources::PreloadAtlases(options.scene.empty() ? hooks.firstAtlases : std::vector<std::string>{},
                                      Engine::Resources::RestRead::OnThreads);
    // The font library (and FreeType's tree under it) is opened beside SDL's start; the first
    // frame's texts need it.
    Engine::WorkerThread fontsAhead([] { Engine::FontLibrary::Shared(); });
    // What the game is built on needs no SDL: it is ready before the game's thread starts.
    if (!OpenPreferences(options)) return 1;
    if (recorder) {
        if (options.deviceLang.empty()) options.deviceLang = DeviceLang();
        recorder->Begin(options, Engine::PlayerPrefs::Current()->ToJson(), *options.seed);
    }
    // Sound goes to the speakers in a window; headless runs record it on the null device.
    if (!options.headless) Engine::AudioDevice::SetCurrent(std::make_unique<Engine::MixerAudioDevice>());
    // A headless run opens no browser: the page it would open is logged.
    if (options.headless)
        Engine::Application::SetOpenUrlHandler(
            [](const std::string& url) { spdlog::info("headless: not opening {} in the browser", url); });

    int exitCode = 0;
    std::optional<SdlSystem> sdl; // outlives the session
    {
        // A window's game is built beside SDL's start and the window's, and where the loop would
        // begin with a frame, that frame is stepped and listed there too; a headless run builds
        // it once SDL is up, on this thread.
        const bool beside = !options.headless && Engine::WorkerThread::Available();
        std::optional<double> firstFrameAt;
        SessionStart start(options, hooks, beside ? SessionStart::Where::Beside : SessionStart::Where::AtJoin,
                           [&](Session& session) {
                               const double builtAt = Engine::Clock::Current().Seconds();
                               if (recorder) recorder->Attach(session);
                               if (replay) replay->Attach(session);
                               if (beside &&
                                   WindowHost::FirstActIsAFrame(options, session, script != nullptr))
                                   firstFrameAt = WindowHost::StepFirstFrame(session, builtAt);
                           });
        sdl.emplace(options.headless);
        fontsAhead.join();
        // SDL has read them; the decoding threads read none. A game being built beside reads them
        // until it is joined.
        if (!beside) startEnvironment.Restore();
        if (!sdl->ok) {
            exitCode = 1;
        } else if (options.headless) {
            exitCode = RunHeadless(options, hooks, start.Join(), script.get());
        } else {
            // The window opens while the game is built; the environment is put back once the
            // game's thread is done with it.
            exitCode = RunWindow(options, hooks, start, firstFrameAt, script.get(),
                                 [&] { startEnvironment.Restore(); });
        }
        if (sdl->ok && (recorder || replay)) {
            nlohmann::json outcome = hooks.outcome ? hooks.outcome() : nlohmann::json::object();
            outcome["store"] = Engine::PlayerPrefs::Current()->ToJson();
            if (recorder) recorder->End(outcome);
            if (replay) {
                auto [answer, same] = replay->Compare(outcome);
                PrintAnswer(answer.dump());
                if (!same) {
                    spdlog::error("the replay did not reach the recorded end: {}", answer.dump());
                    exitCode = exitCode ? exitCode : 1;
                }
            }
        }
    }
    Engine::PlayerPrefs::Close();
    if (!replayDir.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(replayDir, ec);
    }
    Engine::AudioDevice::SetCurrent(nullptr); // the mixer closes while SDL is still up
    return exitCode;
}

} // namespace App
