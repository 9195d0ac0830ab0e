/*
 * Runs the game without a window at a fixed step, driven by the bot, a replay, a script or a plain
 * frame count, in that order of precedence. HeadlessHost is what the automation runner steps and
 * takes screenshots through, and its ended() joins the three ways a run can stop. RunHeadless
 * finishes start-up first, then drives the run, takes the final screenshot and shuts the session
 * down.
 */
#include "app/AutomationRunner.h"
#include "app/Loops.h"
#include "app/ScriptReader.h"
#include "app/Session.h"
#include "engine/platform/Application.h"
#include "engine/render/Renderer.h"

#include <spdlog/spdlog.h>

namespace App {

namespace {

// The same expression as the recorder's and the replay's fixed step, so the float values compare
// equal.
constexpr float kFrame = 1.f / 60.f;

class HeadlessHost final : public AutomationHost {
public:
    // Keeps references, so the options and the session must outlive the host.
    HeadlessHost(const AppOptions& options, Session& session)
        : m_options(options), m_session(session), m_limit(FrameLimit(options)) {}

    // A negative limit means no frame budget. The budget counts frames after start-up, so the
    // frames of the loading scene do not use it up.
    bool ended() const {
        return m_quit || Engine::Application::IsQuitRequested() ||
               (m_limit >= 0 && m_session.framesAfterStartup() >= m_limit);
    }

    // Tests the end before stepping, so a budget of 0 steps nothing.
    bool StepFrame() override {
        if (ended()) return false;
        m_session.Step(kFrame);
        return true;
    }

    bool Screenshot(const std::filesystem::path& file) override {
        // The offscreen frame is made on first need: a run without screenshots never draws.
        if (!m_renderer) {
            Engine::RenderConfig config;
            config.width = m_options.width;
            config.height = m_options.height;
            m_renderer = Engine::CreateOffscreenRenderer(config);
            if (!m_renderer) return false;
        }
        m_session.Draw(*m_renderer);
        return m_renderer->Screenshot(file);
    }

    void Quit() override { m_quit = true; }

private:
    const AppOptions& m_options;
    Session& m_session;
    std::unique_ptr<Engine::Renderer> m_renderer;
    int m_limit;
    bool m_quit = false;
};

} // namespace

int RunHeadless(const AppOptions& options, const GameHooks& hooks, Session& session, ScriptReader* script) {
    HeadlessHost host(options, session);
    AutomationRunner runner(host);
    if (hooks.addAutomation) hooks.addAutomation(runner);
    // A headless run begins where the game can be played: the loading scene has handed over (or
    // the kit withheld play), so a script's first line finds the home screen.
    session.FinishStartup();

    int exitCode = 0;
    if (options.botRuns) {
        exitCode = hooks.runBot(*options.botRuns, runner);
    } else if (!options.replay.empty()) {
        // Counts by framesStepped, start-up included, because replayFrames is such a total; the
        // frames FinishStartup took are already part of it.
        while (session.framesStepped() < options.replayFrames && host.StepFrame()) {
        }
    } else if (script) {
        std::string line;
        while (!host.ended() && script->Next(line))
            if (auto answer = runner.HandleLine(line)) PrintAnswer(*answer);
    } else {
        int frames = FrameLimit(options);
        // No budget means one frame, while an explicit 0 stays 0.
        if (frames < 0) frames = 1;
        for (int i = 0; i < frames && host.StepFrame(); ++i) {
        }
    }

    if (!options.screenshot.empty() && !host.Screenshot(options.screenshot))
        exitCode = exitCode ? exitCode : 1;
    // Comes after the screenshot, which still draws from the session.
    session.Shutdown();
    return exitCode;
}

} // namespace App
