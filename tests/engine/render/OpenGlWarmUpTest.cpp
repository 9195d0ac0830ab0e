#include "engine/render/OpenGlWarmUp.h"
#include "tests/support/EnvVar.h"

#include <chrono>
#include <cstring>

#include <SDL.h>
#include <gtest/gtest.h>

using Engine::OpenGlWarmUp;
using TestSupport::EnvVar;

// The warm-up runs only where SDL will draw the window through GLX on X11, and one that finds no
// X server there (display 987 has none) ends at once, without waiting to be finished.
TEST(OpenGlWarmUp, StartsOnlyWhereTheWindowWillDrawThroughGlx) {
    if (!OpenGlWarmUp::OpenGlRendererFirst())
        GTEST_SKIP() << "SDL's first accelerated renderer is not its OpenGL one";
    struct Case {
        const char* video;
        const char* display;
        const char* library;
        const char* renderer;
        bool starts;
    };
    for (const Case c :
         {Case{"dummy", ":987", nullptr, nullptr, false}, Case{"wayland", ":987", nullptr, nullptr, false},
          Case{nullptr, nullptr, nullptr, nullptr, false},
          Case{nullptr, ":987", "libOSMesa.so.8", nullptr, false},
          Case{nullptr, ":987", nullptr, "opengles2", false}, Case{nullptr, ":987", nullptr, nullptr, true},
          Case{"x11", ":987", "libGL.so.1", "opengl", true}}) {
        EnvVar video("SDL_VIDEODRIVER", c.video), display("DISPLAY", c.display);
        EnvVar library("SDL_OPENGL_LIBRARY", c.library), renderer("SDL_RENDER_DRIVER", c.renderer);
        EnvVar egl("SDL_VIDEO_X11_FORCE_EGL", nullptr);
        const std::string name = std::string(c.video ? c.video : "-") + " " + (c.display ? c.display : "-") +
                                 " " + (c.library ? c.library : "-") + " " + (c.renderer ? c.renderer : "-");
        const auto start = std::chrono::steady_clock::now();
        {
            OpenGlWarmUp warmUp;
            EXPECT_EQ(warmUp.Start(), c.starts) << name;
            EXPECT_FALSE(warmUp.Start()) << name << ": once";
        } // not finished: the thread ended by itself
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << name;
    }
}
