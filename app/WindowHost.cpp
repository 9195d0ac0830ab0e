#include "app/WindowHost.h"

#include "app/Loops.h"
#include "app/Session.h"
#include "engine/audio/AudioDevice.h"
#include "engine/input/Input.h"
#include "engine/input/InputDevices.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace App {

namespace {

using Engine::PointerAction;

constexpr double kFrame = 1.0 / 60.0;
// A stall (a drag of the window, a breakpoint) is not a leap in game time.
constexpr float kMaxFrameDelta = 0.1f;
constexpr int kFramesAfterInput = 2; // frames run after an event, for what it starts to show
constexpr double kNever = std::numeric_limits<double>::infinity();

} // namespace

WindowHost::WindowHost(const AppOptions& options, Session& session, Engine::Renderer& renderer,
                       EventWait wait)
    : m_session(session), m_renderer(renderer), m_wait(std::move(wait)), m_limit(FrameLimit(options)),
      m_eagerFrames(kFramesAfterInput) {
    m_lastFrame = Engine::Clock::Current().Seconds();
}

bool WindowHost::ended() const {
    return m_quit || Engine::Application::IsQuitRequested() ||
           (m_limit >= 0 && m_session.framesAfterStartup() >= m_limit);
}

int WindowHost::WaitMs() const {
    if (m_eagerFrames > 0 || m_scriptActive) return -1;
    const Engine::Runtime& runtime = m_session.runtime();
    const double due = runtime.NextChangeIn();
    auto ms = [](double seconds) { return static_cast<int>(std::ceil(seconds * 1000.0)); };
    // Nothing changes before `due`: no frame until then (or until input comes). A still spell
    // is frames in a row that something asked for and that changed nothing; this ends it, so
    // an animation that starts after a pause gets every frame from its first.
    if (due >= kFrame) {
        m_unchangedFrames = 0;
        return due * 1000.0 >= kIdleWakeMs ? kIdleWakeMs : ms(due);
    }
    if (m_unchangedFrames < kStillFrames) return -1;
    // Something runs every frame but the picture stays the same (the pause inside an endless
    // animation): a frame now and then, and at each step of the stepped tweens.
    const auto* tweens = runtime.FindService<Engine::TweenManager>();
    const double step = tweens ? tweens->NextStepIn() : kNever;
    return step * 1000.0 < kStillWakeMs ? std::max(ms(step), 1) : kStillWakeMs;
}

void WindowHost::PumpEvents() {
    SDL_Event e;
    const int waitMs = WaitMs();
    m_allowedWaitMs = std::max(waitMs, 0);
    if (waitMs >= 0) {
        // Nothing came while it waited: asking again would only cost another round with the
        // window system.
        if (!m_wait(&e, waitMs)) return;
        Handle(e);
    }
    while (SDL_PollEvent(&e)) Handle(e);
}

bool WindowHost::FrameDue() const {
    const int waitMs = WaitMs();
    m_allowedWaitMs = std::max(waitMs, 0);
    if (waitMs < 0) return true;
    double waitedMs = (Engine::Clock::Current().Seconds() - m_lastFrame) * 1000.0;
    return waitedMs >= waitMs;
}

void WindowHost::RealFrame() {
    double now = Engine::Clock::Current().Seconds();
    float realDt = static_cast<float>(now - m_lastFrame);
    // A wait the loop chose is game time that passed; only a stall beyond it is cut short.
    const float maxDt = kMaxFrameDelta + static_cast<float>(m_allowedWaitMs) / 1000.f;
    m_allowedWaitMs = 0;
    Frame(std::min(realDt, maxDt), realDt);
}

bool WindowHost::StepFrame() {
    if (ended()) return false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
    if (ended()) return false;
    Frame(static_cast<float>(kFrame), -1);
    return true;
}

bool WindowHost::Screenshot(const std::filesystem::path& file) {
    m_session.Draw(m_renderer);
    return m_renderer.Screenshot(file);
}

bool WindowHost::FirstActIsAFrame(const AppOptions& options, const Session& session, bool scripted) {
    // The bot and a replay step fixed frames of their own; --frames 0 runs none; a script acts
    // as soon as the start-up is over.
    if (options.botRuns || !options.replay.empty() || FrameLimit(options) == 0) return false;
    return !Engine::Application::IsQuitRequested() && !(scripted && session.startupOver());
}

double WindowHost::StepFirstFrame(Session& session, double builtAt) {
    const double start = Engine::Clock::Current().Seconds();
    const auto realDt = static_cast<float>(start - builtAt);
    session.Step(std::min(realDt, kMaxFrameDelta), realDt);
    session.BuildDrawList();
    return start;
}

void WindowHost::ShowSteppedFrame(double startedAt) {
    EndFrame(startedAt);
}

void WindowHost::Frame(float dt, float realDt) {
    const double start = Engine::Clock::Current().Seconds();
    m_session.Step(dt, realDt);
    m_session.BuildDrawList();
    EndFrame(start);
}

void WindowHost::EndFrame(double start) {
    m_lastFrame = start;
    m_renderer.Draw(m_session.drawList());
    if (!m_windowShown) {
        m_windowShown = true;
        m_renderer.Show();
    }
    if (!m_soundStarted) {
        // The sound system opens once the first frame is shown, off the path to it.
        m_soundStarted = true;
        Engine::AudioDevice::Current().Start();
    }
    // A step of the stepped tweens is a change on their own clock, not motion that needs every
    // frame: it does not end a still spell.
    const auto* tweens = m_session.runtime().FindService<Engine::TweenManager>();
    const bool stepOnly = tweens && tweens->steppedLastFrame();
    m_unchangedFrames = m_renderer.lastFrameChanged() && !stepOnly ? 0 : m_unchangedFrames + 1;
    if (m_eagerFrames > 0) --m_eagerFrames;
    if (m_pacedByCaller) return;
    // Sixty frames a second at most, whether or not the display waits for its refresh.
    double spent = Engine::Clock::Current().Seconds() - start;
    if (spent < kFrame) SDL_Delay(static_cast<Uint32>((kFrame - spent) * 1000.0));
}

void WindowHost::Handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        m_quit = true;
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) m_session.runtime().SetApplicationPause(true);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) m_session.runtime().SetApplicationPause(false);
        m_eagerFrames = kFramesAfterInput;
        // Shown, uncovered, resized, restored, on another display: the window may have lost its
        // picture, and is drawn whole. The pointer coming or going, the focus, a move do not
        // touch it (an uncovered part comes as an exposure of its own).
        switch (e.window.event) {
        case SDL_WINDOWEVENT_ENTER:
        case SDL_WINDOWEVENT_LEAVE:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_TAKE_FOCUS:
        case SDL_WINDOWEVENT_MOVED:
        case SDL_WINDOWEVENT_HIT_TEST:
        case SDL_WINDOWEVENT_CLOSE:
            break;
        default:
            m_renderer.Invalidate();
        }
        break;
    case SDL_RENDER_TARGETS_RESET: // the kept picture of the GPU window is gone
        m_eagerFrames = kFramesAfterInput;
        m_renderer.Invalidate();
        break;
    case SDL_RENDER_DEVICE_RESET: // and every texture with it
        m_eagerFrames = kFramesAfterInput;
        m_renderer.DeviceReset();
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
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        if (e.button.button != SDL_BUTTON_LEFT) {
            // The other buttons are device state only (the orbit camera's reset, for one).
            int button = e.button.button == SDL_BUTTON_MIDDLE  ? Engine::InputDevices::Middle
                         : e.button.button == SDL_BUTTON_RIGHT ? Engine::InputDevices::Secondary
                                                               : -1;
            Engine::InputDevices::SetMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
            m_eagerFrames = kFramesAfterInput;
            break;
        }
        m_mouseDown = e.type == SDL_MOUSEBUTTONDOWN;
        Queue(m_mouseDown ? PointerAction::Down : PointerAction::Up, e.button.x, e.button.y, 0);
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || !m_mouseDown) break;
        Queue(PointerAction::Move, e.motion.x, e.motion.y, 0);
        break;
    case SDL_MOUSEWHEEL:
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        Engine::InputDevices::AddScroll(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY
                                                                                    : e.wheel.preciseY);
        m_eagerFrames = kFramesAfterInput;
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

void WindowHost::HandleFinger(const SDL_TouchFingerEvent& f, Uint32 type) {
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

void WindowHost::Queue(PointerAction action, float windowX, float windowY, int pointerId) {
    Engine::Input::QueuePointer(action, m_renderer.WindowToCanvas({windowX, windowY}), pointerId);
    m_eagerFrames = kFramesAfterInput;
}

} // namespace App
