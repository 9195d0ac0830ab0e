// The GPU window and the rasteriser draw the same scenes of the game alike: the home screen, a
// run in progress and a dialog over the board, drawn through SDL's renderer and through our
// rasteriser, compared pixel by pixel. SDL's renderer is its software one on the dummy video
// driver, and OpenGL on the offscreen one where that has it (Mesa's EGL).
#include "app/AutomationRunner.h"
#include "app/GameSetup.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UISystem.h"
#include "tests/app/WorldHost.h"
#include "tests/engine/render/RenderTestKit.h"
#include "tests/support/EnvVar.h"
#include "tests/support/GameWorld.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

namespace {

using App::Json;
using RenderTest::Compare;
using RenderTest::Difference;

constexpr int kWidth = 540, kHeight = 960;

class GpuRendererMatch : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        driver.emplace("SDL_VIDEODRIVER", GetParam());
        if (std::string(GetParam()) != "dummy") unchecked.emplace();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        Engine::Input::Reset();
        world = std::make_unique<TestSupport::GameWorld>(99);
        host = std::make_unique<AppTest::WorldHost>(*world);
        runner = std::make_unique<App::AutomationRunner>(*host);
        App::MakeGameHooks().addAutomation(*runner);
        Engine::RenderConfig config;
        config.width = kWidth;
        config.height = kHeight;
        const bool software = std::string(GetParam()) == "dummy";
        config.allowUnacceleratedGpu = software;
        gpu = Engine::CreateGpuWindowRenderer(config);
        if (!software && (!gpu || gpu->device() != "gpu (opengl)")) {
            GTEST_SKIP() << "no OpenGL on the " << GetParam() << " video driver";
        }
        ASSERT_TRUE(gpu) << "no SDL renderer on the " << GetParam() << " video driver";
        raster = Engine::CreateOffscreenRenderer(config);
        ASSERT_TRUE(raster);
    }
    void TearDown() override {
        gpu.reset();
        runner.reset();
        host.reset();
        world.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    Json Run(const Json& command) { return runner->Execute(command); }

    // Draws the world's current frame both ways and compares the pictures.
    void ExpectAlike(const std::string& scene) {
        Engine::DrawList list;
        Engine::UISystem::Instance().BuildDrawList(list);
        ASSERT_GT(list.triangleCount(), 50u) << scene;
        gpu->Draw(list);
        raster->Draw(list);
        Engine::SurfacePtr a = raster->CaptureFrame(), b = gpu->CaptureFrame();
        ASSERT_TRUE(a && b) << scene;
        ASSERT_EQ(a->w, b->w);
        ASSERT_EQ(a->h, b->h);
        const Difference d = Compare(a.get(), b.get());
        // Edges of filtered and rotated sprites land a little differently; a missing sprite, a
        // wrong tint, clip or blend moves whole areas.
        EXPECT_GT(d.colours, 20) << scene << ": the picture is nearly blank";
        EXPECT_LT(d.mean, 2.5) << scene;
        EXPECT_LT(d.unmatched, 0.008) << scene;
        if (HasFailure()) {
            auto dir = std::filesystem::temp_directory_path();
            IMG_SavePNG(a.get(), (dir / ("gpu-match-" + scene + "-raster.png")).c_str());
            IMG_SavePNG(b.get(), (dir / ("gpu-match-" + scene + "-gpu.png")).c_str());
            ADD_FAILURE() << scene << ": pictures in " << dir;
        }
    }

    std::optional<TestSupport::EnvVar> driver;
    std::optional<RenderTest::SystemOpenGlAllocations> unchecked; // on OpenGL
    std::unique_ptr<TestSupport::GameWorld> world;
    std::unique_ptr<AppTest::WorldHost> host;
    std::unique_ptr<App::AutomationRunner> runner;
    std::unique_ptr<Engine::Renderer> gpu, raster;
};

TEST_P(GpuRendererMatch, HomeScreenRunAndDialogOverTheBoard) {
    world->Advance(1.f);
    ExpectAlike("home");

    ASSERT_EQ(Run({{"cmd", "tap"}, {"name", "BtnPlayGame"}}), Json({{"ok", true}}));
    world->Advance(1.5f);
    Json state = Run({{"cmd", "state"}});
    ASSERT_TRUE(state["run"]["playing"].get<bool>());
    // Two pieces on the board, so that it holds more than the empty grid: every piece fits the
    // empty board's top row with its first square in a corner of its own.
    ASSERT_FALSE(Run({{"cmd", "dragpiece"}, {"slot", 0}, {"cell", {0, 0}}}).contains("error"));
    ASSERT_FALSE(Run({{"cmd", "dragpiece"}, {"slot", 1}, {"cell", {3, 6}}}).contains("error"));
    world->Advance(0.5f);
    const Json board = Run({{"cmd", "state"}})["board"];
    int filled = 0;
    for (const Json& row : board)
        for (const Json& cell : row) filled += cell.get<int>() != -1;
    ASSERT_GE(filled, 2) << board;
    ExpectAlike("run");

    ASSERT_EQ(Run({{"cmd", "tap"}, {"name", "BtnHome"}}), Json({{"ok", true}}));
    world->Advance(1.f);
    state = Run({{"cmd", "state"}});
    ASSERT_NE(state["screens"].dump().find("UIBackHomeTips"), std::string::npos) << state["screens"];
    ExpectAlike("dialog");
}

// A frame equal to the last one shown is neither drawn nor presented again, unless the window
// may have lost it.
TEST_P(GpuRendererMatch, AnUnchangedFrameIsNotDrawnAgain) {
    world->Advance(0.2f);
    Engine::DrawList list;
    Engine::UISystem::Instance().BuildDrawList(list);
    gpu->Draw(list);
    EXPECT_TRUE(gpu->lastFrameChanged());
    gpu->Draw(list);
    EXPECT_FALSE(gpu->lastFrameChanged());
    gpu->Invalidate(); // the window was uncovered: drawn whole again
    gpu->Draw(list);
    EXPECT_TRUE(gpu->lastFrameChanged());
    EXPECT_EQ(gpu->device().rfind("gpu (", 0), 0u) << gpu->device();
}

INSTANTIATE_TEST_SUITE_P(VideoDrivers, GpuRendererMatch, ::testing::Values("dummy", "offscreen"));

} // namespace
