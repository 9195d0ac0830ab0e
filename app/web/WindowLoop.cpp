// The browser build's window loop. The browser calls one frame at each display refresh (emscripten's
// main-loop callback, which paces the frames); the page must never be blocked, so instead of
// waiting for an event an idle refresh simply returns. The page reads the game's `state` and
// `tree` answers through plintor_query(), and hears of the first frame (Module.onFirstFrame).
#include "app/AutomationRunner.h"
#include "app/Loops.h"
#include "app/Session.h"
#include "app/SessionStart.h"
#include "app/WindowHost.h"
#include "engine/render/Renderer.h"

#include <memory>

#include <SDL.h>
#include <emscripten/emscripten.h>

namespace App {

namespace {

// Everything the loop needs lives as long as the page: the browser keeps calling it after
// RunWindow has handed the thread back.
struct WebLoop {
    std::unique_ptr<Engine::Renderer> renderer;
    std::unique_ptr<WindowHost> host;
    std::unique_ptr<AutomationRunner> runner;

    bool firstFrameDrawn = false;

    void Tick() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) host->Handle(e);
        if (!host->FrameDue()) return;
        host->RealFrame();
        if (!firstFrameDrawn) {
            // The page takes its loading cover away: the game shows its own loading scene now.
            firstFrameDrawn = true;
            EM_ASM(if (Module.onFirstFrame) Module.onFirstFrame(););
        }
    }

    // The answer to one of the automation commands that only look: "state" or "tree".
    std::string Query(const std::string& command) {
        if (command != "state" && command != "tree")
            return Json{{"error", "the page may ask for \"state\" or \"tree\" only"}}.dump();
        try {
            return runner->Execute(Json{{"cmd", command}}).dump();
        } catch (const std::exception& e) {
            return Json{{"error", e.what()}}.dump();
        }
    }
};

std::unique_ptr<WebLoop>& TheLoop() {
    static std::unique_ptr<WebLoop> loop;
    return loop;
}

void TickLoop() {
    TheLoop()->Tick();
}

} // namespace

int RunWindow(const AppOptions& options, const GameHooks& hooks, SessionStart& start,
              const std::optional<double>& firstFrameAt, ScriptReader*, const std::function<void()>& joined) {
    // The browser has no threads: the game is built here, after SDL's start, as it always was.
    Session& session = start.Join();
    joined();
    Engine::RenderConfig config;
    config.width = options.width;
    config.height = options.height;
    config.highDensity = false; // the software fallback's window surface is drawn in CSS pixels
    auto loop = std::make_unique<WebLoop>();
    loop->renderer = Engine::CreateWindowRenderer(
        config, options.renderer == "software" ? Engine::WindowDevice::Software : Engine::WindowDevice::Gpu);
    if (!loop->renderer) return 1;
    // The host never waits for events here: Tick asks it whether a frame is due instead.
    loop->host = std::make_unique<WindowHost>(options, session, *loop->renderer,
                                              [](SDL_Event* e, int) { return SDL_PollEvent(e); });
    loop->host->SetPacedByCaller(true);
    loop->runner = std::make_unique<AutomationRunner>(*loop->host);
    if (hooks.addAutomation) hooks.addAutomation(*loop->runner);
    if (firstFrameAt) loop->host->ShowSteppedFrame(*firstFrameAt);
    TheLoop() = std::move(loop);
    // Hands the thread back to the browser, which calls TickLoop at each display refresh. This
    // never returns: the caller's frame, and the session on it, stay (see app/web/main.cpp).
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
