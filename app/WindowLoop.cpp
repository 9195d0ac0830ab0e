#include "app/AutomationRunner.h"
#include "app/Loops.h"
#include "app/ScriptReader.h"
#include "app/Session.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <map>

#include <SDL.h>
#include <spdlog/spdlog.h>

namespace App {

namespace {

using Engine::PointerAction;

constexpr double kFrame = 1.0 / 60.0;
constexpr float kMaxFrameDelta =
    0.1f; // a stall (a drag of the window, a breakpoint) is not a leap in game time
constexpr Uint32 kIdleWakeMs = 1000; // an idle window still runs a frame now and then
// Something runs (a pause in an endless animation, say) but the picture has not changed for
// this many frames: frames come at most this often until it changes again or input comes.
constexpr int kStillFrames = 6;
constexpr Uint32 kStillWakeMs = 80;  // within kMaxFrameDelta, so game time keeps up with real time
constexpr int kFramesAfterInput = 2; // frames run after an event, for what it starts to show

class WindowHost final : public AutomationHost {
public:
    WindowHost(const AppOptions& options, Session& session, Engine::Renderer& renderer)
        : m_session(session), m_renderer(renderer), m_limit(FrameLimit(options)) {
        m_lastFrame = Engine::Clock::Current().Seconds();
    }

    bool ended() const {
        return m_quit || Engine::Application::IsQuitRequested() ||
               (m_limit >= 0 && m_session.framesStepped() >= m_limit);
    }

    // Waits for an event while nothing moves, then takes every waiting event.
    void PumpEvents() {
        SDL_Event e;
        bool calm = m_eagerFrames == 0 && !m_scriptActive;
        bool idle = calm && !m_session.runtime().Busy();
        bool still = calm && m_unchangedFrames >= kStillFrames;
        if ((idle || still) && SDL_WaitEventTimeout(&e, idle ? kIdleWakeMs : kStillWakeMs)) Handle(e);
        while (SDL_PollEvent(&e)) Handle(e);
    }

    // One frame with the real time that passed.
    void RealFrame() {
        double now = Engine::Clock::Current().Seconds();
        float realDt = static_cast<float>(now - m_lastFrame);
        Frame(std::min(realDt, kMaxFrameDelta), realDt);
    }

    // Script frames are fixed steps, shown in real time.
    bool StepFrame() override {
        if (ended()) return false;
        SDL_Event e;
        while (SDL_PollEvent(&e)) Handle(e);
        if (ended()) return false;
        Frame(static_cast<float>(kFrame), -1);
        return true;
    }

    bool Screenshot(const std::filesystem::path& file) override {
        m_session.Draw(m_renderer);
        return m_renderer.Screenshot(file);
    }

    void Quit() override { m_quit = true; }
    void SetScriptActive(bool active) { m_scriptActive = active; }

private:
    void Frame(float dt, float realDt) {
        double start = Engine::Clock::Current().Seconds();
        m_lastFrame = start;
        m_session.Step(dt, realDt);
        m_session.Draw(m_renderer);
        m_unchangedFrames = m_renderer.lastFrameChanged() ? 0 : m_unchangedFrames + 1;
        if (m_eagerFrames > 0) --m_eagerFrames;
        // Sixty frames a second at most, whether or not the display waits for its refresh.
        double spent = Engine::Clock::Current().Seconds() - start;
        if (spent < kFrame) SDL_Delay(static_cast<Uint32>((kFrame - spent) * 1000.0));
    }

    void Handle(const SDL_Event& e) {
        switch (e.type) {
        case SDL_QUIT:
            m_quit = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) m_session.runtime().SetApplicationPause(true);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                m_session.runtime().SetApplicationPause(false);
            m_eagerFrames = kFramesAfterInput; // resized, exposed, …: draw again
            m_renderer.Invalidate();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            m_session.runtime().SetApplicationPause(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            m_session.runtime().SetApplicationPause(false);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches come as finger events; SDL's mouse copies of them would count twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            m_mouseDown = e.type == SDL_MOUSEBUTTONDOWN;
            Queue(m_mouseDown ? PointerAction::Down : PointerAction::Up, e.button.x, e.button.y, 0);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !m_mouseDown) break;
            Queue(PointerAction::Move, e.motion.x, e.motion.y, 0);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(e.tfinger, e.type);
            break;
        default:
            break;
        }
    }

    void HandleFinger(const SDL_TouchFingerEvent& f, Uint32 type) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(m_renderer.window(), &ww, &wh);
        float x = f.x * static_cast<float>(ww), y = f.y * static_cast<float>(wh);
        if (type == SDL_FINGERDOWN) {
            // Fingers get the smallest free pointer id, so the first finger is pointer 0.
            int id = 0;
            while (std::any_of(m_fingers.begin(), m_fingers.end(), [id](auto& p) { return p.second == id; }))
                ++id;
            m_fingers[f.fingerId] = id;
            Queue(PointerAction::Down, x, y, id);
            return;
        }
        auto it = m_fingers.find(f.fingerId);
        if (it == m_fingers.end()) return;
        Queue(type == SDL_FINGERUP ? PointerAction::Up : PointerAction::Move, x, y, it->second);
        if (type == SDL_FINGERUP) m_fingers.erase(it);
    }

    void Queue(PointerAction action, float windowX, float windowY, int pointerId) {
        Engine::Input::QueuePointer(action, m_renderer.WindowToCanvas({windowX, windowY}), pointerId);
        m_eagerFrames = kFramesAfterInput;
    }

    Session& m_session;
    Engine::Renderer& m_renderer;
    int m_limit;
    double m_lastFrame = 0;
    int m_eagerFrames = kFramesAfterInput;
    int m_unchangedFrames = 0; // frames in a row that showed the same picture
    bool m_mouseDown = false;
    bool m_quit = false;
    bool m_scriptActive = false;
    std::map<SDL_FingerID, int> m_fingers;
};

} // namespace

int RunWindow(const AppOptions& options, const GameHooks& hooks, Session& session, ScriptReader* script) {
    Engine::RenderConfig config;
    config.width = options.width;
    config.height = options.height;
    auto renderer = Engine::CreateWindowRenderer(
        config, options.renderer == "software" ? Engine::WindowDevice::Software : Engine::WindowDevice::Gpu);
    if (!renderer) return 1;
    if (Engine::Application::sleepTimeout() == Engine::SleepTimeout::NeverSleep) SDL_DisableScreenSaver();

    WindowHost host(options, session, *renderer);
    AutomationRunner runner(host);
    if (hooks.addAutomation) hooks.addAutomation(runner);

    int exitCode = 0;
    if (options.botRuns) {
        exitCode = hooks.runBot(*options.botRuns, runner);
    } else {
        while (!host.ended()) {
            std::string line;
            host.SetScriptActive(script && !script->ended());
            if (script && script->Poll(line)) {
                if (auto answer = runner.HandleLine(line)) PrintAnswer(*answer);
                continue;
            }
            host.PumpEvents();
            if (host.ended()) break;
            host.RealFrame();
        }
    }
    if (!options.screenshot.empty() && !host.Screenshot(options.screenshot))
        exitCode = exitCode ? exitCode : 1;
    session.Shutdown();
    return exitCode;
}

} // namespace App
