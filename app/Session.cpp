#include "app/Session.h"

#include "content/DemoScene.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioDevice.h"
#include "engine/net/WebClient.h"
#include "engine/platform/Application.h"
#include "engine/platform/GameCalendar.h"
#include "engine/platform/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UISystem.h"

#include <spdlog/spdlog.h>

namespace App {

namespace {

// The work at the end of every frame: web answers reach their callbacks (inside the frame, so
// what they destroy goes with the frame), then whatever changed in the preference store is
// handed to the store's writing thread, so a crash loses at most the frame being written and the
// frame does not wait for the disk.
class AfterFrameService final : public Engine::RuntimeService {
public:
    void OnPhase(Engine::FramePhase phase) override {
        if (phase != Engine::FramePhase::EndOfFrame) return;
        Engine::WebClient::Default().Poll();
        Engine::PlayerPrefs::Current()->SaveInBackground();
    }
    bool Busy() const override { return Engine::WebClient::Default().Busy(); }
};

} // namespace

namespace {

// The calendar of a run: the clock in place (the system's, or a test's) moved by the
// automation's "clock" command, or, with --now, fixed at that time and running with the game.
std::shared_ptr<Engine::GameCalendar> MakeCalendar(const AppOptions& options,
                                                   std::shared_ptr<Engine::Clock>& previous) {
    previous = Engine::Clock::CurrentShared();
    auto calendar = std::make_shared<Engine::GameCalendar>(previous);
    if (options.now) {
        if (auto start = Engine::GameCalendar::ParseLocalTime(*options.now))
            calendar->Start(*start);
        else
            spdlog::warn("--now {}: not a local date and time; the calendar follows the clock", *options.now);
    }
    return calendar;
}

} // namespace

Session::Session(const AppOptions& options, const GameHooks& hooks)
    : m_calendar(MakeCalendar(options, m_previousClock)) {
    Engine::Application::ResetQuit(); // a new session runs until something asks it to quit
    Engine::Clock::SetCurrent(m_calendar);
    // The picture's size, for what fits itself to the screen's shape when the scene starts.
    Engine::Screen::SetSize(options.width, options.height);
    m_runtime.Service<AfterFrameService>();
    // The atlases decode beside the scene's building (the app may have started them earlier):
    // the first scene waits only for those it draws.
    Engine::Resources::PreloadAtlases(options.scene.empty() ? hooks.firstAtlases
                                                            : std::vector<std::string>{});
    auto& scenes = m_runtime.scenes();
    Content::RegisterDemoScene(scenes);
    if (hooks.registerScenes) hooks.registerScenes(scenes, options);
    std::string first = !options.scene.empty()     ? options.scene
                        : hooks.firstScene.empty() ? std::string(Content::kDemoSceneName)
                                                   : hooks.firstScene;
    if (!scenes.LoadScene(first)) {
        spdlog::error("The first scene '{}' is not registered; opening the demo scene", first);
        scenes.LoadScene(Content::kDemoSceneName);
    } else if (options.scene.empty() && hooks.startupPending) {
        // A scene asked for by name opens as it is; the game's own start waits for its loader.
        m_startupPending = hooks.startupPending;
        m_startupOver = !m_startupPending();
    }
}

void Session::FinishStartup() {
    const int start = m_frames;
    while (!m_startupOver && !Engine::Application::IsQuitRequested()) {
        if (m_frames - start >= kMaxStartupFrames) {
            spdlog::warn("the start-up did not end within {} frames; going on", kMaxStartupFrames);
            m_startupOver = true;
            m_startupFrames = m_frames;
            break;
        }
        Step(1.f / 60.f);
    }
}

Session::~Session() {
    Shutdown();
    Engine::Clock::SetCurrent(m_previousClock);
}

void Session::Step(float dt, float realDt) {
    if (beforeFrame) beforeFrame(m_frames, dt, realDt);
    Engine::AudioDevice::Current().Update();
    // The calendar moves with the game's clock, by the real time of the frame where the
    // window reports one (a long stall is not cut short for the calendar).
    m_calendar->Step(realDt >= 0 ? realDt : dt);
    m_runtime.Step(dt, realDt);
    ++m_frames;
    if (!m_startupOver && !m_startupPending()) {
        m_startupOver = true;
        m_startupFrames = m_frames;
    }
}

void Session::Draw(Engine::Renderer& renderer) {
    BuildDrawList();
    renderer.Draw(m_drawList);
}

void Session::BuildDrawList() {
    m_drawList.Clear();
    Engine::UISystem::Instance().BuildDrawList(m_drawList);
}

void Session::Shutdown() {
    if (m_shutDown) return;
    m_shutDown = true;
    // The quit listeners (the kit's log-out among them) run once, whoever ended the run.
    Engine::Application::Quit();
    m_runtime.NotifyQuit();
    Engine::PlayerPrefs::Current()->FlushIfDirty();
}

} // namespace App
