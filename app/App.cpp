#include "app/App.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/MixerAudioDevice.h"

#include "app/Loops.h"
#include "app/ScriptReader.h"
#include "app/Session.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Random.h"
#include "engine/platform/SdlSettings.h"
#include "engine/storage/PlayerPrefs.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <system_error>

#include <SDL.h>
#include <SDL_image.h>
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

// SDL and its picture loader for the lifetime of the run.
struct SdlSystem {
    bool ok = false;
    explicit SdlSystem(bool headless) {
        if (headless) {
            // No window and no sound card: the same run gives the same frames everywhere.
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
        }
        // A window turns SIGINT and SIGTERM into a quit event, so the game ends cleanly; a
        // headless run reads no events and leaves the signals alone.
        if (headless) Engine::SdlSettings::Set(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            spdlog::error("SDL could not start: {}", SDL_GetError());
            return;
        }
        if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) spdlog::warn("No PNG support: {}", IMG_GetError());
        ok = true;
    }
    ~SdlSystem() {
        IMG_Quit();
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
    if (!options.lang.empty()) // the language the game's text tables follow
        setenv("LANGUAGE", options.lang == "zh" ? "zh_CN" : "en_US", 1);
    if (options.seed) Engine::Random::InitState(*options.seed);

    SdlSystem sdl(options.headless);
    if (!sdl.ok) return 1;
    if (!OpenPreferences(options)) return 1;

    // Sound goes to the speakers in a window; headless runs record it on the null device.
    if (!options.headless) Engine::AudioDevice::SetCurrent(std::make_unique<Engine::MixerAudioDevice>());
    // A headless run opens no browser: the page it would open is logged.
    if (options.headless)
        Engine::Application::SetOpenUrlHandler(
            [](const std::string& url) { spdlog::info("headless: not opening {} in the browser", url); });

    int exitCode = 0;
    {
        Session session(options, hooks);
        exitCode = options.headless ? RunHeadless(options, hooks, session, script.get())
                                    : RunWindow(options, hooks, session, script.get());
    }
    Engine::PlayerPrefs::Close();
    Engine::AudioDevice::SetCurrent(nullptr); // the mixer closes while SDL is still up
    return exitCode;
}

} // namespace App
