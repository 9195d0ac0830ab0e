// The window loop on the dummy video driver, with events pushed through SDL: mouse and finger
// positions reach the game in canvas units through the letterbox, the loop waits for events
// while nothing moves, and losing the focus or going to the background pauses the game.
#include "app/WindowHost.h"

#include "app/GameSetup.h"
#include "app/Session.h"
#include "content/DemoScene.h"
#include "content/GameMainScene.h"
#include "core/decor/CloudAnim.h"
#include "core/run/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/input/InputDevices.h"
#include "engine/platform/Clock.h"
#include "engine/render/Renderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "screens/UIRoot.h"
#include "screens/UiGameHome.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <set>
#include <vector>

#include <unistd.h>

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

using Engine::PointerAction;
using Engine::Vector2;

class WindowHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        dir = std::filesystem::temp_directory_path() / ("plintor-windowhost-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        Engine::PlayerPrefs::Open(dir);
        Engine::Input::Reset();
        options.scene = Content::kDemoSceneName;
        session = std::make_unique<App::Session>(options, hooks);
        Engine::RenderConfig config;
        config.width = 400; // wider than the canvas: bars left and right, the canvas 108 pixels wide
        config.height = 192;
        config.allowUnacceleratedGpu = true;
        renderer = Engine::CreateGpuWindowRenderer(config);
        ASSERT_TRUE(renderer);
        host = std::make_unique<App::WindowHost>(options, *session, *renderer,
                                                 [this](SDL_Event* e, int timeoutMs) {
                                                     waits.push_back(timeoutMs);
                                                     return SDL_PollEvent(e);
                                                 });
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        host.reset();
        renderer.reset();
        if (session) session->Shutdown();
        session.reset();
        Engine::PlayerPrefs::Close();
        std::filesystem::remove_all(dir);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y, e.motion.which = which;
        } else {
            e.button.x = x, e.button.y = y, e.button.button = button, e.button.which = which;
        }
        return e;
    }
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x, e.tfinger.y = y;
        return e;
    }
    static SDL_Event Window(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        return e;
    }
    static SDL_Event Of(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return e;
    }

    App::AppOptions options;
    App::GameHooks hooks = App::MakeGameHooks();
    std::filesystem::path dir;
    std::unique_ptr<App::Session> session;
    std::unique_ptr<Engine::Renderer> renderer;
    std::unique_ptr<App::WindowHost> host;
    std::vector<int> waits; // the time-out of every wait for an event
};

void ExpectSample(const Engine::PointerSample& s, PointerAction action, Vector2 at, int id) {
    EXPECT_EQ(s.action, action);
    EXPECT_NEAR(s.position.x, at.x, 0.01f);
    EXPECT_NEAR(s.position.y, at.y, 0.01f);
    EXPECT_EQ(s.pointerId, id);
}

TEST_F(WindowHostTest, MouseAndFingersReachTheCanvasThroughTheLetterbox) {
    Push(Mouse(SDL_MOUSEMOTION, 10, 10));                        // no button held: not a pointer
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 200, 96));                   // the window's centre is the canvas's
    Push(Mouse(SDL_MOUSEMOTION, 254, 0));                        // the canvas's top-right corner
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 200, 96, SDL_BUTTON_RIGHT)); // other buttons are not the finger
    Push(Mouse(SDL_MOUSEBUTTONUP, 146, 192));                    // its bottom-left corner
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)); // SDL's copy of a touch
    host->PumpEvents();
    std::vector<Engine::PointerSample> mouse = Engine::Input::TakeQueued();
    ASSERT_EQ(mouse.size(), 3u);
    ExpectSample(mouse[0], PointerAction::Down, {0, 0}, 0);
    ExpectSample(mouse[1], PointerAction::Move, {540, 960}, 0);
    ExpectSample(mouse[2], PointerAction::Up, {-540, -960}, 0);

    // Fingers come normalised to the window; each has the smallest free pointer id.
    Push(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    Push(Finger(SDL_FINGERDOWN, 9, 0.5f, 0.75f));
    Push(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
    Push(Finger(SDL_FINGERDOWN, 11, 0.5f, 0.5f));
    Push(Finger(SDL_FINGERMOTION, 42, 0.1f, 0.1f)); // a finger never seen going down
    host->PumpEvents();
    std::vector<Engine::PointerSample> fingers = Engine::Input::TakeQueued();
    ASSERT_EQ(fingers.size(), 4u);
    ExpectSample(fingers[0], PointerAction::Down, {0, 480}, 0);
    ExpectSample(fingers[1], PointerAction::Down, {0, -480}, 1);
    ExpectSample(fingers[2], PointerAction::Up, {0, 0}, 0);
    ExpectSample(fingers[3], PointerAction::Down, {0, 0}, 0);
}

TEST_F(WindowHostTest, OtherButtonsAndTheWheelBecomeDeviceState) {
    Engine::InputDevices::Reset();
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 200, 96, SDL_BUTTON_MIDDLE));
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 2;
    Push(wheel);
    host->PumpEvents();
    EXPECT_TRUE(Engine::Input::TakeQueued().empty());
    EXPECT_TRUE(Engine::InputDevices::GetMouseButtonDown(Engine::InputDevices::Middle));
    EXPECT_TRUE(Engine::InputDevices::GetMouseButton(Engine::InputDevices::Middle));
    EXPECT_FLOAT_EQ(Engine::InputDevices::GetAxis("Mouse ScrollWheel"), 0.2f);
    Push(Mouse(SDL_MOUSEBUTTONUP, 200, 96, SDL_BUTTON_MIDDLE));
    host->PumpEvents();
    EXPECT_FALSE(Engine::InputDevices::GetMouseButton(Engine::InputDevices::Middle));
    Engine::InputDevices::Reset();
}

TEST_F(WindowHostTest, WaitsForEventsWhileNothingMoves) {
    // Right after start and after input the loop runs frames without waiting.
    host->PumpEvents();
    EXPECT_TRUE(waits.empty());
    for (int i = 0; i < 3; ++i) host->RealFrame();
    ASSERT_FALSE(session->runtime().Busy());
    host->PumpEvents();
    EXPECT_EQ(waits, std::vector<int>{App::WindowHost::kIdleWakeMs});

    Push(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
    host->PumpEvents(); // the press comes while it waits
    EXPECT_EQ(Engine::Input::TakeQueued().size(), 1u);
    waits.clear();
    host->PumpEvents();
    EXPECT_TRUE(waits.empty()) << "the frames after input run at once";

    // Something runs but the picture stays the same: frames slow down to one per kStillWakeMs.
    session->runtime().RequestFrames(1000);
    for (int i = 0; i < App::WindowHost::kStillFrames + 2; ++i) host->RealFrame();
    waits.clear();
    host->PumpEvents();
    EXPECT_EQ(waits, std::vector<int>{App::WindowHost::kStillWakeMs});

    // A script in progress never waits.
    host->SetScriptActive(true);
    waits.clear();
    host->PumpEvents();
    EXPECT_TRUE(waits.empty());
}

TEST_F(WindowHostTest, LosingTheFocusOrGoingToTheBackgroundPausesTheGame) {
    Engine::Runtime& runtime = session->runtime();
    Push(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    host->PumpEvents();
    EXPECT_TRUE(runtime.applicationPaused());
    Push(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    host->PumpEvents();
    EXPECT_FALSE(runtime.applicationPaused());
    Push(Of(SDL_APP_WILLENTERBACKGROUND));
    host->PumpEvents();
    EXPECT_TRUE(runtime.applicationPaused());
    Push(Of(SDL_APP_DIDENTERFOREGROUND));
    host->PumpEvents();
    EXPECT_FALSE(runtime.applicationPaused());

    EXPECT_FALSE(host->ended());
    Push(Of(SDL_QUIT));
    host->PumpEvents();
    EXPECT_TRUE(host->ended());
}

// A window event that may have cost the window its picture has the next frame drawn whole; the
// pointer crossing the window's edge, the focus or a move leave an unchanged frame undrawn.
TEST_F(WindowHostTest, OnlyEventsThatMayLoseThePictureRedrawTheWholeWindow) {
    Engine::DrawList list;
    const Engine::Vector2 corners[4] = {{-100, -100}, {-100, 100}, {100, 100}, {100, -100}};
    list.AddQuad(nullptr, corners, 0, 0, 1, 1, Engine::Color::white());
    renderer->Draw(list);
    for (const auto& [event, redrawn] : {std::pair{SDL_WINDOWEVENT_ENTER, false},
                                         {SDL_WINDOWEVENT_LEAVE, false},
                                         {SDL_WINDOWEVENT_FOCUS_GAINED, false},
                                         {SDL_WINDOWEVENT_FOCUS_LOST, false},
                                         {SDL_WINDOWEVENT_MOVED, false},
                                         {SDL_WINDOWEVENT_EXPOSED, true},
                                         {SDL_WINDOWEVENT_SHOWN, true},
                                         {SDL_WINDOWEVENT_SIZE_CHANGED, true},
                                         {SDL_WINDOWEVENT_RESTORED, true},
                                         {SDL_WINDOWEVENT_DISPLAY_CHANGED, true}}) {
        Push(Window(static_cast<Uint8>(event)));
        host->PumpEvents();
        renderer->Draw(list);
        EXPECT_EQ(renderer->lastFrameChanged(), redrawn) << "window event " << event;
    }
}

TEST_F(WindowHostTest, AWindowMadeHiddenAppearsWithItsFirstFrame) {
    for (auto device : {Engine::WindowDevice::Software, Engine::WindowDevice::Gpu}) {
        SCOPED_TRACE(device == Engine::WindowDevice::Software ? "software" : "gpu");
        Engine::RenderConfig config;
        config.width = 108;
        config.height = 192;
        config.allowUnacceleratedGpu = true;
        config.startHidden = true;
        auto hidden = Engine::CreateWindowRenderer(config, device);
        ASSERT_TRUE(hidden);
        App::WindowHost window(options, *session, *hidden,
                               [](SDL_Event* e, int) { return SDL_PollEvent(e); });
        EXPECT_TRUE(SDL_GetWindowFlags(hidden->window()) & SDL_WINDOW_HIDDEN) << "nothing drawn yet";
        window.RealFrame();
        EXPECT_EQ(hidden->framesDrawn(), 1);
        EXPECT_TRUE(SDL_GetWindowFlags(hidden->window()) & SDL_WINDOW_SHOWN);
        EXPECT_FALSE(SDL_GetWindowFlags(hidden->window()) & SDL_WINDOW_HIDDEN);
        // What it shows is the frame drawn while it was hidden.
        Engine::SurfacePtr shown = hidden->CaptureFrame();
        ASSERT_TRUE(shown);
        std::set<uint32_t> colours;
        for (int y = 0; y < shown->h; ++y)
            for (int x = 0; x < shown->w; ++x)
                colours.insert(static_cast<const uint32_t*>(shown->pixels)[y * shown->pitch / 4 + x]);
        EXPECT_GT(colours.size(), 1u) << "the demo scene is more than one colour";
        window.RealFrame();
        EXPECT_TRUE(SDL_GetWindowFlags(hidden->window()) & SDL_WINDOW_SHOWN);
    }
}

TEST_F(WindowHostTest, ALostPictureOrDeviceIsDrawnAgainAtTheNextFrame) {
    for (Uint32 type : {SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET}) {
        for (int i = 0; i < 3; ++i) host->RealFrame();
        ASSERT_FALSE(renderer->lastFrameChanged()) << "the scene stands still";
        Push(Of(type));
        host->PumpEvents();
        host->RealFrame();
        EXPECT_TRUE(renderer->lastFrameChanged()) << "event " << type;
    }
}

// Sleeps once, then notes that it woke.
struct Napper : Engine::Behaviour {
    bool woke = false;
    Engine::Coroutine Nap(float seconds) {
        co_await Engine::WaitForSeconds{seconds};
        woke = true;
    }
};

TEST_F(WindowHostTest, WaitsUntilTheNextChangeAndTheGameTimeKeepsUpWithTheWait) {
    // A clock that moves only by the waits the loop makes.
    auto clock = std::make_shared<Engine::ManualClock>();
    host.reset();
    session->Shutdown();
    session.reset();
    Engine::Clock::SetCurrent(clock);
    session = std::make_unique<App::Session>(options, hooks);
    host = std::make_unique<App::WindowHost>(options, *session, *renderer, [&](SDL_Event* e, int timeoutMs) {
        waits.push_back(timeoutMs);
        clock->Advance(timeoutMs / 1000.0);
        return SDL_PollEvent(e);
    });
    for (int i = 0; i < 3; ++i) host->RealFrame(); // the frames after the start
    auto& napper = Engine::GameObject::Create("Napper").AddComponent<Napper>();
    napper.StartCoroutine(napper.Nap(0.5f));
    auto& drifter = Engine::GameObject::Create("Drifter").transform();
    Engine::Tweens::DOLocalMove(drifter, {100, 0, 0}, 10.f)
        .SetEase(Engine::Ease::Linear)
        .SetStepInterval(0.3f);
    host->RealFrame(); // they start (no time passes on this clock)
    const double start = session->runtime().time().time;

    struct Expect {
        int waitMs;
        bool woke;
    };
    // The drift's steps at 0.3 s and 0.6 s of game time, the nap's end at 0.5 s between them.
    const double firstStep = 0.3 - std::fmod(start, 0.3);
    std::vector<Expect> expected = {{static_cast<int>(std::ceil(firstStep * 1000)), false},
                                    {static_cast<int>(std::ceil((0.5 - firstStep) * 1000)) - 1, true}};
    for (size_t k = 0; k < expected.size(); ++k) {
        waits.clear();
        host->PumpEvents();
        ASSERT_EQ(waits.size(), 1u) << k;
        EXPECT_NEAR(waits[0], expected[k].waitMs, 2) << k;
        host->RealFrame();
        EXPECT_EQ(napper.woke, expected[k].woke) << k;
    }
    EXPECT_NEAR(session->runtime().time().time - start, 0.5, 0.01) << "game time followed the waits";
    EXPECT_NEAR(drifter.localPosition().x, 3, 0.01) << "at its step of 0.3 s";
    host.reset();
    session->Shutdown();
    session.reset();
    Engine::Clock::SetCurrent(nullptr);
}

// The loop sleeps until the next change that something reports, so a screen whose endless
// animations sit in a pause (the home screen's red dots between two wiggles) or are hidden
// (the guide's arrows during an ordinary run) costs the frames of what really moves (the
// clouds' steps), and an animation that an Update drives (a tint fade) gets every frame until
// it ends.
TEST_F(WindowHostTest, FramesComeOnlyWhenSomethingOnScreenCanChange) {
    auto clock = std::make_shared<Engine::ManualClock>();
    struct Case {
        const char* what;
        const char* scene;
        int guideId;
        std::function<void(App::Session&)> start; // a second after the scene shows
        double settle, measure;                   // seconds of the window's clock after that
        // The most frames the measured time may take, given the clouds' step.
        std::function<int(double cloudStep)> most;
        int least = 0;
        std::function<void()> check; // at the end, after which nothing moves
    };
    Engine::Image* fading = nullptr;
    const Case cases[] = {
        // It shakes its head for 0.8 s and its sparkle lives a little longer.
        {"the home screen: a red dot wiggles 0.8 s out of 3.65",
         Content::kGameMainSceneName,
         0,
         {},
         4,
         3.65,
         [](double step) { return static_cast<int>(1.1 * 60 + 3.65 / step) + 4; },
         0,
         {}},
        {"a run with the guide done and hidden",
         Content::kGameMainSceneName,
         4,
         [](App::Session&) {
             Block::UiGameHome* home = Block::UIRoot::Ins ? Block::UIRoot::Ins->uiGameHome.Get() : nullptr;
             ASSERT_NE(home, nullptr);
             ASSERT_NE(Block::GameManager::Instance, nullptr);
             Block::GameManager::Instance->PlayGame(); // what the play button does
             home->gameObject().SetActive(false);
         },
         // The miners of the hidden ranking board start one by one over the first seconds.
         7,
         3,
         [](double step) { return static_cast<int>(3 / step) + 3; },
         0,
         {}},
        {"a tint fade on a still screen", Content::kDemoSceneName, 0,
         [&](App::Session&) {
             Engine::GameObject* canvas = Engine::GameObject::FindInScenes("Canvas");
             ASSERT_NE(canvas, nullptr);
             auto& box = Engine::GameObject::Create("Fading", canvas);
             box.transform().SetSizeDelta({400, 400});
             fading = &box.AddComponent<Engine::Image>();
             fading->CrossFadeColor({0.5f, 0.5f, 0.5f, 1}, 0.5f, false, true);
         },
         // Every frame of its half second, then none.
         0, 1, [](double) { return 30 + 4; }, 29,
         [&] {
             EXPECT_EQ(fading->tint(), (Engine::Color{0.5f, 0.5f, 0.5f, 1})) << "the fade ran to its end";
         }},
    };
    // Drawn at the size of the game's window, so that what moves is as many pixels as it is
    // there; the screen the clouds step by is a small one, so that their steps (a pixel of it,
    // about 0.7 s) stand apart from frames that nothing asked for.
    options.width = 108;
    options.height = 192;
    Engine::RenderConfig config;
    config.width = 540;
    config.height = 960;
    config.allowUnacceleratedGpu = true;
    renderer = Engine::CreateGpuWindowRenderer(config);
    ASSERT_TRUE(renderer);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.reset();
        session->Shutdown();
        session.reset(); // which puts back the clock it found
        Engine::Clock::SetCurrent(clock);
        Engine::PlayerPrefs::SetInt("GuideId", c.guideId);
        options.scene = c.scene;
        session = std::make_unique<App::Session>(options, hooks);
        host =
            std::make_unique<App::WindowHost>(options, *session, *renderer, [&](SDL_Event* e, int timeoutMs) {
                waits.push_back(timeoutMs);
                clock->Advance(timeoutMs / 1000.0);
                return SDL_PollEvent(e);
            });
        // One turn of the loop: a wait while nothing moves, else a frame's time.
        auto turn = [&] {
            const size_t before = waits.size();
            host->PumpEvents();
            if (waits.size() == before) clock->Advance(1 / 60.0);
            host->RealFrame();
        };
        auto run = [&](double seconds) {
            int frames = 0;
            for (const double end = clock->Seconds() + seconds; clock->Seconds() < end; ++frames) turn();
            return frames;
        };
        if (c.start) {
            run(1);
            c.start(*session);
        }
        run(c.settle);
        double cloudStep = 1;
        if (auto* sky = Engine::GameObject::FindInScenes("Sky"))
            if (auto* clouds = sky->GetComponent<Block::CloudAnim>()) cloudStep = clouds->stepSeconds;
        waits.clear();
        const int frames = run(c.measure);
        EXPECT_LE(frames, c.most(cloudStep)) << "clouds step every " << cloudStep << " s";
        EXPECT_GE(frames, c.least);
        if (c.check) {
            c.check();
            waits.clear();
            turn();
            EXPECT_EQ(waits, std::vector<int>{App::WindowHost::kIdleWakeMs}) << "and then it rests";
        }
    }
    host.reset();
    session->Shutdown();
    session.reset();
    Engine::Clock::SetCurrent(nullptr);
}

} // namespace
