// The game built on a thread of its own while the window opens: Join hands over the session the
// thread built (and what it did with it after), and a window's first frame stepped there shows
// exactly what the loop's own first frame would have shown.
#include "app/SessionStart.h"

#include "app/GameSetup.h"
#include "app/Loops.h"
#include "app/WindowHost.h"
#include "content/DemoScene.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/render/Renderer.h"
#include "engine/storage/PlayerPrefs.h"

#include <cstring>
#include <filesystem>
#include <thread>

#include <unistd.h>

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

// Gives the tests SDL video and events, a preferences folder of their own, and options and hooks
// that a test may change before it builds a SessionStart from them.
class SessionStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        // The process id keeps test processes that run side by side out of one another's folder.
        // Tests within one process share the name, so TearDown has to remove the folder.
        dir = std::filesystem::temp_directory_path() / ("plintor-sessionstart-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        Engine::PlayerPrefs::Open(dir);
        options.scene = Content::kDemoSceneName;
        // The scene's build notes the thread it runs on.
        hooks.registerScenes = [this](Engine::SceneManager& scenes, const App::AppOptions&) {
            scenes.RegisterScene("Noted", [this](Engine::Scene&) { builtOn = std::this_thread::get_id(); });
        };
    }
    void TearDown() override {
        Engine::PlayerPrefs::Close();
        std::filesystem::remove_all(dir);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    App::AppOptions options;
    App::GameHooks hooks;
    std::filesystem::path dir;
    // Written by whichever thread builds "Noted"; the test reads it only after Join.
    std::thread::id builtOn;
};

TEST_F(SessionStartTest, BesideBuildsOnAThreadOfItsOwnAndAtJoinOnTheCallers) {
    options.scene = "Noted";
    for (auto where : {App::SessionStart::Where::Beside, App::SessionStart::Where::AtJoin}) {
        const bool beside = where == App::SessionStart::Where::Beside;
        SCOPED_TRACE(beside ? "beside" : "at join");
        // Cleared so that the second pass cannot succeed on the id left by the first.
        builtOn = {};
        std::thread::id thenOn;
        int thens = 0;
        {
            // The callback writes to locals by reference, possibly from the other thread, so they
            // are declared outside the block and outlive start.
            App::SessionStart start(options, hooks, where, [&](App::Session& session) {
                thenOn = std::this_thread::get_id();
                ++thens;
                session.Step(1.f / 60.f); // what the thread does with the session is kept
            });
            // Checked only for AtJoin: with Beside the other thread may be writing thens at this
            // moment, and reading it before Join would be a data race.
            if (!beside) {
                EXPECT_EQ(thens, 0) << "nothing is built before Join";
            }
            App::Session& session = start.Join();
            // A second Join must not run the callback again either, so thens is still 1 below.
            EXPECT_EQ(&start.Join(), &session) << "the same session each time";
            EXPECT_EQ(thens, 1);
            EXPECT_EQ(session.framesStepped(), 1);
            EXPECT_EQ(thenOn, builtOn) << "then runs where the session was built";
            EXPECT_EQ(builtOn != std::this_thread::get_id(), beside);
            // session is a reference obtained from start, so it is shut down before start leaves
            // scope.
            session.Shutdown();
        }
    }
}

TEST_F(SessionStartTest, AFirstFrameSteppedOnTheBuildingThreadShowsWhatTheLoopsOwnFirstFrameShows) {
    // A clock that stands still: both first frames step the same time.
    auto clock = std::make_shared<Engine::ManualClock>();
    Engine::Clock::SetCurrent(clock);
    // The game's own start: its loading screen.
    hooks = App::MakeGameHooks();
    options.scene.clear();
    Engine::RenderConfig config;
    config.width = 270;
    config.height = 480;
    config.startHidden = true;

    // Goes through one whole start and returns the picture of its first frame. With ahead the
    // callback steps that frame on the building thread and the host only shows it; without,
    // RealFrame does both here.
    auto firstPicture = [&](bool ahead, int& framesStepped) -> Engine::SurfacePtr {
        std::optional<double> firstFrameAt;
        // firstFrameAt is set on the building thread and read only after Join. It is declared
        // before start so that the callback's reference stays valid.
        App::SessionStart start(options, hooks, App::SessionStart::Where::Beside, [&](App::Session& session) {
            if (ahead) firstFrameAt = App::WindowHost::StepFirstFrame(session, clock->Seconds());
        });
        auto window = Engine::CreateWindowRenderer(config, Engine::WindowDevice::Software);
        if (!window) return nullptr;
        App::Session& session = start.Join();
        // The event source ignores the time-out and only polls, so the host never blocks.
        App::WindowHost host(options, session, *window, [](SDL_Event* e, int) { return SDL_PollEvent(e); });
        EXPECT_EQ(firstFrameAt.has_value(), ahead);
        if (firstFrameAt) {
            EXPECT_EQ(session.framesStepped(), 1) << "stepped on the thread";
            EXPECT_EQ(window->framesDrawn(), 0) << "but not drawn there";
            host.ShowSteppedFrame(*firstFrameAt);
        } else {
            host.RealFrame();
        }
        EXPECT_FALSE(SDL_GetWindowFlags(window->window()) & SDL_WINDOW_HIDDEN) << "shown with it";
        EXPECT_EQ(window->framesDrawn(), 1);
        EXPECT_FALSE(session.startupOver()) << "the loading screen shows";
        framesStepped = session.framesStepped();
        Engine::SurfacePtr picture = window->CaptureFrame();
        session.Shutdown();
        return picture;
    };
    int steppedByLoop = 0, steppedAhead = 0;
    Engine::SurfacePtr byLoop = firstPicture(false, steppedByLoop);
    Engine::SurfacePtr ahead = firstPicture(true, steppedAhead);
    // Put back before the assertions, because a failing ASSERT leaves the test at once and would
    // leave the standing clock to later tests.
    Engine::Clock::SetCurrent(nullptr);
    ASSERT_TRUE(byLoop && ahead);
    EXPECT_EQ(steppedAhead, steppedByLoop) << "the frame is not stepped twice";
    ASSERT_EQ(ahead->h, byLoop->h);
    // The comparison below covers pitch times height bytes, so both must match before the memory
    // is read.
    ASSERT_EQ(ahead->pitch, byLoop->pitch);
    EXPECT_EQ(std::memcmp(ahead->pixels, byLoop->pixels, static_cast<size_t>(ahead->pitch) * ahead->h), 0);
}

TEST_F(SessionStartTest, AWindowsFirstFrameIsSteppedAheadOnlyWhereTheLoopWouldBeginWithIt) {
    struct Case {
        const char* what;
        // The first three set options, scripted is passed straight to FirstActIsAFrame, and the
        // last two put the session or the application into that state.
        bool bot, replay, frames0, scripted, startupOver, quit;
        bool ahead;
    };
    for (const Case& c : {
             Case{"a plain start", false, false, false, false, false, false, true},
             Case{"a scene opened by name", false, false, false, false, true, false, true},
             Case{"a script that waits for the start-up", false, false, false, true, false, false, true},
             Case{"a script that may act at once", false, false, false, true, true, false, false},
             Case{"no frames to run", false, false, true, false, false, false, false},
             Case{"the bot's fixed frames", true, false, false, false, false, false, false},
             Case{"a replay's fixed frames", false, true, false, false, false, false, false},
             Case{"a quit asked for while building", false, false, false, false, false, true, false},
         }) {
        SCOPED_TRACE(c.what);
        // These hide the fixture's members of the same names, so each case starts from defaults.
        App::AppOptions options;
        App::GameHooks hooks;
        if (c.bot) options.botRuns = 1;
        if (c.replay) options.replay = "run.json";
        if (c.frames0) options.frames = 0;
        // The start-up never finishes by itself here, so startupOver is true only for cases that
        // open a scene by name. With scripted set, that alone turns the expected answer from true
        // to false.
        hooks.startupPending = [] { return true; };
        if (c.startupOver) options.scene = Content::kDemoSceneName;
        App::Session session(options, hooks);
        ASSERT_EQ(session.startupOver(), c.startupOver);
        if (c.quit) Engine::Application::Quit();
        EXPECT_EQ(App::WindowHost::FirstActIsAFrame(options, session, c.scripted), c.ahead);
        session.Shutdown();
        // The quit is asked of the application and not of this session, so it is taken back before
        // anything else runs.
        Engine::Application::ResetQuit();
    }
}

} // namespace
