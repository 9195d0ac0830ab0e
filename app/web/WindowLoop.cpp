// The browser build's window loop. The browser calls one frame at each display refresh (emscripten's
// main-loop callback); the page must never be blocked, so instead of waiting for events an idle
// frame simply returns. The page reads the game's `state` and `tree` answers through plintor_query().
#include "app/AutomationRunner.h"
#include "app/Loops.h"
#include "app/Session.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <map>
#include <memory>

#include <SDL.h>
#include <emscripten/emscripten.h>
#include <spdlog/spdlog.h>

namespace App {

namespace {

using Engine::PointerAction;

constexpr float kMaxFrameDelta = 0.1f; // a hidden tab is not a leap in game time
constexpr double kIdleWake = 1.0;      // an idle page still runs a frame now and then
// Something runs but the picture has not changed for this many frames: frames come at most this
// often until it changes again or input comes.
constexpr int kStillFrames = 6;
constexpr double kStillWake = 0.08;
constexpr int kFramesAfterInput = 2; // frames run after an event, for what it starts to show

class WebLoop final : public AutomationHost {
public:
    WebLoop(Session& session, std::unique_ptr<Engine::Renderer> renderer, const GameHooks& hooks)
        : m_session(session), m_renderer(std::move(renderer)), m_runner(*this) {
        if (hooks.addAutomation) hooks.addAutomation(m_runner);
        m_lastFrame = Engine::Clock::Current().Seconds();
    }

    // One display refresh.
    void Tick() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) Handle(e);
        double now = Engine::Clock::Current().Seconds();
        bool calm = m_eagerFrames == 0;
        bool idle = calm && !m_session.runtime().Busy();
        bool still = calm && m_unchangedFrames >= kStillFrames;
        if ((idle && now - m_lastFrame < kIdleWake) || (still && now - m_lastFrame < kStillWake)) return;
        float realDt = static_cast<float>(now - m_lastFrame);
        Frame(std::min(realDt, kMaxFrameDelta), realDt);
    }

    // The answer to one of the automation commands that only look: "state" or "tree".
    std::string Query(const std::string& command) {
        if (command != "state" && command != "tree")
            return Json{{"error", "the page may ask for \"state\" or \"tree\" only"}}.dump();
        try {
            return m_runner.Execute(Json{{"cmd", command}}).dump();
        } catch (const std::exception& e) {
            return Json{{"error", e.what()}}.dump();
        }
    }

    // The automation host: the page only looks (Query), it never steps frames itself.
    bool StepFrame() override {
        Frame(1.0f / 60.0f, -1);
        return true;
    }
    bool Screenshot(const std::filesystem::path& file) override {
        m_session.Draw(*m_renderer);
        return m_renderer->Screenshot(file);
    }
    void Quit() override {}

private:
    void Frame(float dt, float realDt) {
        m_lastFrame = Engine::Clock::Current().Seconds();
        m_session.Step(dt, realDt);
        m_session.Draw(*m_renderer);
        m_unchangedFrames = m_renderer->lastFrameChanged() ? 0 : m_unchangedFrames + 1;
        if (m_eagerFrames > 0) --m_eagerFrames;
    }

    void Handle(const SDL_Event& e) {
        switch (e.type) {
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) m_session.runtime().SetApplicationPause(true);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                m_session.runtime().SetApplicationPause(false);
            m_eagerFrames = kFramesAfterInput; // resized, shown again, …: draw again
            m_renderer->Invalidate();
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

    // Fingers get the smallest free pointer id, so the first finger is pointer 0: the one that
    // presses buttons and drags pieces.
    void HandleFinger(const SDL_TouchFingerEvent& f, Uint32 type) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(m_renderer->window(), &ww, &wh);
        float x = f.x * static_cast<float>(ww), y = f.y * static_cast<float>(wh);
        if (type == SDL_FINGERDOWN) {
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
        Engine::Input::QueuePointer(action, m_renderer->WindowToCanvas({windowX, windowY}), pointerId);
        m_eagerFrames = kFramesAfterInput;
    }

    Session& m_session;
    std::unique_ptr<Engine::Renderer> m_renderer;
    AutomationRunner m_runner;
    double m_lastFrame = 0;
    int m_eagerFrames = kFramesAfterInput;
    int m_unchangedFrames = 0;
    bool m_mouseDown = false;
    std::map<SDL_FingerID, int> m_fingers;
};

// The loop lives as long as the page: the browser keeps calling it after RunWindow has handed
// control back.
std::unique_ptr<WebLoop>& TheLoop() {
    static std::unique_ptr<WebLoop> loop;
    return loop;
}

void TickLoop() {
    TheLoop()->Tick();
}

} // namespace

int RunWindow(const AppOptions& options, const GameHooks& hooks, Session& session, ScriptReader*) {
    Engine::RenderConfig config;
    config.width = options.width;
    config.height = options.height;
    config.highDensity = false; // the page's window surface is drawn in CSS pixels
    auto renderer = Engine::CreateWindowRenderer(config);
    if (!renderer) return 1;
    TheLoop() = std::make_unique<WebLoop>(session, std::move(renderer), hooks);
    // Hands the thread back to the browser, which calls TickLoop at each display refresh. This
    // never returns: the caller's frame, the session with it, stays alive while the page runs.
    emscripten_set_main_loop(TickLoop, 0, 1);
    return 0;
}

} // namespace App

// The page's window on the game: the automation answer to "state" or "tree" as JSON text (valid
// until the next call), or null before the game runs.
extern "C" EMSCRIPTEN_KEEPALIVE const char* plintor_query(const char* command) {
    static std::string answer;
    if (!App::TheLoop() || !command) return nullptr;
    answer = App::TheLoop()->Query(command);
    return answer.c_str();
}
