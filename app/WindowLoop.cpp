/*
 * Runs the game in its window: creates the renderer, joins the session, then drives frames in one
 * of three ways: a bot, a replay, or the interactive loop with an optional script. All three step
 * or draw through the same WindowHost and end in the same optional screenshot, session shutdown
 * and exit code.
 */
#include "app/AutomationRunner.h"
#include "app/Loops.h"
#include "app/ScriptReader.h"
#include "app/Session.h"
#include "app/SessionStart.h"
#include "app/WindowHost.h"
#include "engine/platform/Application.h"
#include "engine/render/Renderer.h"

#include <SDL.h>

namespace App {

int RunWindow(const AppOptions& options, const GameHooks& hooks, SessionStart& start,
              const std::optional<double>& firstFrameAt, ScriptReader* script,
              const std::function<void()>& joined) {
    Engine::RenderConfig config;
    config.width = options.width;
    config.height = options.height;
    config.startHidden = true; // it appears with its first frame (WindowHost)
    auto renderer = Engine::CreateWindowRenderer(
        config, options.renderer == "software" ? Engine::WindowDevice::Software : Engine::WindowDevice::Gpu);
    Session& session = start.Join();
    joined();
    // Checked only after the join and the callback, so both happen even when no renderer could be
    // made.
    if (!renderer) return 1;
    if (Engine::Application::sleepTimeout() == Engine::SleepTimeout::NeverSleep) SDL_DisableScreenSaver();

    WindowHost host(options, session, *renderer);
    AutomationRunner runner(host);
    if (hooks.addAutomation) hooks.addAutomation(runner);
    if (firstFrameAt) host.ShowSteppedFrame(*firstFrameAt);

    int exitCode = 0;
    if (options.botRuns) {
        while (!session.startupOver() && host.StepFrame()) {
        }
        exitCode = hooks.runBot(*options.botRuns, runner);
    } else if (!options.replay.empty()) {
        // Fixed steps shown in real time; the window's own events still close it.
        while (session.framesStepped() < options.replayFrames && host.StepFrame()) {
        }
    } else {
        while (!host.ended()) {
            std::string line;
            // The script waits for the start-up: the loading bar runs in real time first.
            host.SetScriptActive(script && !script->ended());
            if (script && session.startupOver() && script->Poll(line)) {
                if (auto answer = runner.HandleLine(line)) PrintAnswer(*answer);
                // Goes back to the quit check without pumping events or running a real frame, so
                // commands that are ready run back to back.
                continue;
            }
            host.PumpEvents();
            // The events just taken may hold a quit; no further frame runs after one.
            if (host.ended()) break;
            host.RealFrame();
        }
    }
    // A failed screenshot turns exit code 0 into 1, but a non-zero code from the bot is kept.
    if (!options.screenshot.empty() && !host.Screenshot(options.screenshot))
        exitCode = exitCode ? exitCode : 1;
    session.Shutdown();
    return exitCode;
}

} // namespace App
