#pragma once
#include "app/AutomationRunner.h"
#include "app/Options.h"
#include "engine/input/Input.h"

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <map>

namespace Engine {
class Renderer;
}

namespace App {

class Session;

// What the window loop does with its frames and events: SDL's events become pointer input in
// canvas units (through the renderer's letterbox), pause and resume, quits and redraws; frames
// run with the real time that passed, and while nothing moves the loop waits for an event
// instead of running frames. Script frames (automation) are fixed steps shown in real time.
class WindowHost final : public AutomationHost {
public:
    // How the loop waits for an event: SDL_WaitEventTimeout's contract (1 when an event came,
    // 0 after the time-out). Tests replace it to see how long the loop would wait.
    using EventWait = std::function<int(SDL_Event*, int timeoutMs)>;

    // An idle window still runs a frame now and then.
    static constexpr int kIdleWakeMs = 1000;
    // Something runs (a pause in an endless animation, say) but the picture has not changed for
    // kStillFrames frames: frames come at most every kStillWakeMs until it changes again or
    // input comes.
    static constexpr int kStillFrames = 6;
    static constexpr int kStillWakeMs = 80;

    WindowHost(const AppOptions& options, Session& session, Engine::Renderer& renderer,
               EventWait wait = SDL_WaitEventTimeout);

    bool ended() const;
    // Waits for an event while nothing moves, then takes every waiting event.
    void PumpEvents();
    // One frame with the real time that passed.
    void RealFrame();
    // For a caller that calls at each display refresh and never waits (the browser build): false
    // while PumpEvents would still be waiting for an event, true once a frame is due.
    bool FrameDue() const;
    // That caller paces the frames itself: no sleep holds them to sixty a second.
    void SetPacedByCaller(bool paced) { m_pacedByCaller = paced; }

    // A window's own loop can have its first frame stepped and listed before the window exists
    // (on the thread that builds the session, beside SDL's start and the window's): when the
    // loop's first act would be that frame, not a script's command, the end of the run or the
    // fixed frames of the bot or a replay.
    static bool FirstActIsAFrame(const AppOptions& options, const Session& session, bool scripted);
    // Steps the first frame with the time since `builtAt` (the clock's seconds when the session
    // was built, as a host made then would) and builds its draw list; gives the clock's seconds
    // when the frame began, for ShowSteppedFrame.
    static double StepFirstFrame(Session& session, double builtAt);
    // Draws and shows a frame the session has stepped and listed already, begun at `startedAt`.
    void ShowSteppedFrame(double startedAt);

    bool StepFrame() override;
    bool Screenshot(const std::filesystem::path& file) override;
    void Quit() override { m_quit = true; }
    void SetScriptActive(bool active) { m_scriptActive = active; }

    void Handle(const SDL_Event& e);

private:
    // How long the loop may wait for input before the next frame is due; -1 when it is due now.
    int WaitMs() const;
    void Frame(float dt, float realDt);
    // The rest of a frame once the session is stepped and its draw list built.
    void EndFrame(double start);
    void HandleFinger(const SDL_TouchFingerEvent& f, Uint32 type);
    void Queue(Engine::PointerAction action, float windowX, float windowY, int pointerId);

    Session& m_session;
    Engine::Renderer& m_renderer;
    EventWait m_wait;
    int m_limit;
    double m_lastFrame = 0;
    int m_eagerFrames;
    // Frames in a row that showed the same picture while something asked for every frame.
    mutable int m_unchangedFrames = 0;
    mutable int m_allowedWaitMs = 0; // the wait before the coming frame that the loop chose
    bool m_mouseDown = false;
    bool m_quit = false;
    bool m_scriptActive = false;
    bool m_windowShown = false; // the window appears with the first frame drawn in it
    bool m_soundStarted = false;
    bool m_pacedByCaller = false;
    std::map<SDL_FingerID, int> m_fingers;
};

} // namespace App
