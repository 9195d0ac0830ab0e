#pragma once
#include "app/GameHooks.h"
#include "app/Options.h"
#include "engine/core/Runtime.h"
#include "engine/render/DrawList.h"

#include <functional>
#include <memory>

namespace Engine {
class Clock;
class GameCalendar;
class Renderer;
} // namespace Engine

namespace App {

// The running game as both loops see it: the engine runtime with the game's scenes loaded,
// and the frame's draw list.
class Session {
public:
    // Registers the demo scene and the game's scenes and opens the first one.
    Session(const AppOptions& options, const GameHooks& hooks);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Engine::Runtime& runtime() { return m_runtime; }

    // One frame of `dt` game seconds. The preference store is flushed and web answers are
    // handed out at its end.
    void Step(float dt, float realDt = -1);
    int framesStepped() const { return m_frames; }
    // Whether the start-up is over (GameHooks::startupPending): at once with --scene, else once the
    // loading scene has handed over to the main scene or the kit withheld play.
    bool startupOver() const { return m_startupOver; }
    // Frames stepped since the start-up ended (0 before): what --frames and --seconds count.
    int framesAfterStartup() const { return m_startupOver ? m_frames - m_startupFrames : 0; }
    // Steps fixed 1/60 s frames until the start-up is over (or the app quits, or kMaxStartupFrames
    // passed). How headless runs, scripts and the bot begin.
    void FinishStartup();
    static constexpr int kMaxStartupFrames = 60 * 60;
    // Builds the draw list from the canvases and draws it.
    void Draw(Engine::Renderer& renderer);
    // Builds the draw list only (drawList() then holds the frame's picture).
    void BuildDrawList();
    const Engine::DrawList& drawList() const { return m_drawList; }

    // Tells the components the application quits and saves the preferences. Once.
    void Shutdown();

    // Called at the start of every frame with its number (0 first) and its step, before the
    // frame takes its pointer input: a recording reads the input, a replay supplies it.
    std::function<void(int frame, float& dt, float& realDt)> beforeFrame;

private:
    // The game's calendar, installed as the current clock while the session lives: it starts at
    // --now when given and runs on with the game's steps.
    std::shared_ptr<Engine::Clock> m_previousClock; // put back when the session ends
    std::shared_ptr<Engine::GameCalendar> m_calendar;
    Engine::Runtime m_runtime;
    Engine::DrawList m_drawList;
    int m_frames = 0;
    std::function<bool()> m_startupPending;
    bool m_startupOver = true;
    int m_startupFrames = 0;
    bool m_shutDown = false;
};

} // namespace App
