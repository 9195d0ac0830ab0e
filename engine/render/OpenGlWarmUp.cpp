#include "engine/render/OpenGlWarmUp.h"

#include "engine/platform/SharedLibrary.h"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <SDL.h>
#include <spdlog/spdlog.h>

namespace Engine {

#if defined(__unix__) && !defined(__APPLE__) && !defined(__ANDROID__)

namespace {

// Xlib's and GLX's few types and values the warm-up needs, as their headers define them (neither
// library is linked: both are opened when the warm-up runs).
struct _XDisplay;
using Display = _XDisplay;
using GLXFBConfig = struct GLXFBConfigRec*;
using GLXContext = struct GLXContextRec*;
using GLXPbuffer = unsigned long;
constexpr int kGlxDrawableType = 0x8010, kGlxRenderType = 0x8011, kGlxRgbaBit = 0x1, kGlxPbufferBit = 0x4;
constexpr int kGlxPbufferWidth = 0x8041, kGlxPbufferHeight = 0x8040, kGlxRgbaType = 0x8014;

struct Xlib {
    SharedLibrary library{{"libX11.so.6", "libX11.so"}};
    int (*initThreads)() = nullptr;
    Display* (*openDisplay)(const char*) = nullptr;
    int (*closeDisplay)(Display*) = nullptr;
    int (*defaultScreen)(Display*) = nullptr;
    int (*free)(void*) = nullptr;

    bool Resolve() {
        return library.loaded() && library.Resolve(initThreads, "XInitThreads") &&
               library.Resolve(openDisplay, "XOpenDisplay") &&
               library.Resolve(closeDisplay, "XCloseDisplay") &&
               library.Resolve(defaultScreen, "XDefaultScreen") && library.Resolve(free, "XFree");
    }
};

struct Glx {
    SharedLibrary library;
    GLXFBConfig* (*chooseFbConfig)(Display*, int, const int*, int*) = nullptr;
    GLXPbuffer (*createPbuffer)(Display*, GLXFBConfig, const int*) = nullptr;
    void (*destroyPbuffer)(Display*, GLXPbuffer) = nullptr;
    GLXContext (*createNewContext)(Display*, GLXFBConfig, int, GLXContext, int) = nullptr;
    void (*destroyContext)(Display*, GLXContext) = nullptr;
    int (*makeContextCurrent)(Display*, GLXPbuffer, GLXPbuffer, GLXContext) = nullptr;

    explicit Glx(const char* name) : library({name}) {}
    bool Resolve() {
        return library.loaded() && library.Resolve(chooseFbConfig, "glXChooseFBConfig") &&
               library.Resolve(createPbuffer, "glXCreatePbuffer") &&
               library.Resolve(destroyPbuffer, "glXDestroyPbuffer") &&
               library.Resolve(createNewContext, "glXCreateNewContext") &&
               library.Resolve(destroyContext, "glXDestroyContext") &&
               library.Resolve(makeContextCurrent, "glXMakeContextCurrent");
    }
};

// The library SDL opens for OpenGL on X11 (its default, or the one SDL_OPENGL_LIBRARY names).
constexpr const char* kGlLibrary = "libGL.so.1";

// One blended, textured triangle drawn and waited for: the driver compiles its first shaders,
// which brings in the compiler's code and the driver's shared state.
void DrawOnce(SharedLibrary& gl) {
    void (*genTextures)(int, unsigned*) = nullptr;
    void (*bindTexture)(unsigned, unsigned) = nullptr;
    void (*texParameteri)(unsigned, unsigned, int) = nullptr;
    void (*texImage2D)(unsigned, int, int, int, int, int, unsigned, unsigned, const void*) = nullptr;
    void (*enable)(unsigned) = nullptr;
    void (*blendFunc)(unsigned, unsigned) = nullptr;
    void (*begin)(unsigned) = nullptr;
    void (*end)() = nullptr;
    void (*color4f)(float, float, float, float) = nullptr;
    void (*texCoord2f)(float, float) = nullptr;
    void (*vertex2f)(float, float) = nullptr;
    void (*finish)() = nullptr;
    void (*deleteTextures)(int, const unsigned*) = nullptr;
    if (!gl.Resolve(genTextures, "glGenTextures") || !gl.Resolve(bindTexture, "glBindTexture") ||
        !gl.Resolve(texParameteri, "glTexParameteri") || !gl.Resolve(texImage2D, "glTexImage2D") ||
        !gl.Resolve(enable, "glEnable") || !gl.Resolve(blendFunc, "glBlendFunc") ||
        !gl.Resolve(begin, "glBegin") || !gl.Resolve(end, "glEnd") || !gl.Resolve(color4f, "glColor4f") ||
        !gl.Resolve(texCoord2f, "glTexCoord2f") || !gl.Resolve(vertex2f, "glVertex2f") ||
        !gl.Resolve(finish, "glFinish") || !gl.Resolve(deleteTextures, "glDeleteTextures"))
        return;
    constexpr unsigned kTexture2D = 0x0DE1, kMinFilter = 0x2801, kMagFilter = 0x2800, kLinear = 0x2601;
    constexpr unsigned kRgba = 0x1908, kUnsignedByte = 0x1401, kBlend = 0x0BE2, kOne = 1;
    constexpr unsigned kOneMinusSrcAlpha = 0x0303, kTriangles = 0x0004;
    unsigned texture = 0;
    const unsigned char texels[3 * 3 * 4] = {255, 128, 0, 200};
    genTextures(1, &texture);
    bindTexture(kTexture2D, texture);
    texParameteri(kTexture2D, kMinFilter, kLinear);
    texParameteri(kTexture2D, kMagFilter, kLinear);
    texImage2D(kTexture2D, 0, kRgba, 3, 3, 0, kRgba, kUnsignedByte, texels);
    enable(kTexture2D);
    enable(kBlend);
    blendFunc(kOne, kOneMinusSrcAlpha);
    begin(kTriangles);
    color4f(1, 1, 1, 0.5f);
    texCoord2f(0, 0), vertex2f(-1, -1);
    texCoord2f(1, 0), vertex2f(1, -1);
    texCoord2f(0, 1), vertex2f(-1, 1);
    end();
    finish();
    deleteTextures(1, &texture);
}

} // namespace

struct OpenGlWarmUp::Thread {
    std::mutex mutex;
    std::condition_variable finished;
    bool finishAsked = false;
    std::thread thread;

    void Finish() {
        {
            std::lock_guard lock(mutex);
            finishAsked = true;
        }
        finished.notify_all();
    }

    bool FinishAsked() {
        std::lock_guard lock(mutex);
        return finishAsked;
    }

    void Run(std::unique_ptr<Xlib> xlib) {
        const auto start = std::chrono::steady_clock::now();
        Glx glx(kGlLibrary);
        if (!glx.Resolve()) return; // logged; SDL will say what it makes of it
        glx.library.KeepLoaded();   // SDL opens it again by name and finds it here
        Display* display = xlib->openDisplay(nullptr);
        if (!display) return;
        // Choosing a configuration loads the vendor's library and the driver and sets the driver
        // up for this connection; a context made current and a triangle drawn in it bring in the
        // rest of what every context of the process shares.
        const int wanted[] = {kGlxDrawableType, kGlxPbufferBit, kGlxRenderType, kGlxRgbaBit, 0};
        int count = 0;
        GLXFBConfig* configs = glx.chooseFbConfig(display, xlib->defaultScreen(display), wanted, &count);
        GLXPbuffer surface = 0;
        GLXContext context = nullptr;
        if (configs && count > 0 && !FinishAsked()) {
            const int size[] = {kGlxPbufferWidth, 16, kGlxPbufferHeight, 16, 0};
            surface = glx.createPbuffer(display, configs[0], size);
            context = glx.createNewContext(display, configs[0], kGlxRgbaType, nullptr, 1);
            if (surface && context && glx.makeContextCurrent(display, surface, surface, context)) {
                DrawOnce(glx.library);
                glx.makeContextCurrent(display, 0, 0, nullptr);
            }
        }
        spdlog::debug(
            "OpenGL warmed up beside the start in {:.0f} ms",
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        // The connection stays until the window's own set-up is done: closing it would unload the
        // driver while nothing else holds it.
        {
            std::unique_lock lock(mutex);
            finished.wait_for(lock, std::chrono::seconds(30), [&] { return finishAsked; });
        }
        if (context) glx.destroyContext(display, context);
        if (surface) glx.destroyPbuffer(display, surface);
        if (configs) xlib->free(configs);
        xlib->closeDisplay(display);
    }
};

namespace {

// Whether SDL will draw the window through GLX: its X11 video driver with its OpenGL renderer
// first, and its default OpenGL library.
bool WindowUsesGlx() {
    const char* video = std::getenv("SDL_VIDEODRIVER");
    if (video && *video && std::strcmp(video, "x11") != 0) return false;
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return false;
    const char* library = std::getenv("SDL_OPENGL_LIBRARY");
    if (library && *library && std::strcmp(library, kGlLibrary) != 0) return false;
    const char* egl = std::getenv("SDL_VIDEO_X11_FORCE_EGL");
    if (egl && std::strcmp(egl, "1") == 0) return false;
    const char* driver = std::getenv("SDL_RENDER_DRIVER");
    if (driver && *driver && std::strcmp(driver, "opengl") != 0) return false;
    return OpenGlWarmUp::OpenGlRendererFirst();
}

} // namespace

bool OpenGlWarmUp::OpenGlRendererFirst() {
    for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED) && info.name)
            return std::strcmp(info.name, "opengl") == 0;
    }
    return false;
}

OpenGlWarmUp::OpenGlWarmUp() = default;

OpenGlWarmUp::~OpenGlWarmUp() {
    if (!m_thread) return;
    m_thread->Finish();
    m_thread->thread.join();
}

bool OpenGlWarmUp::Start() {
    if (m_thread || !WindowUsesGlx()) return false;
    auto xlib = std::make_unique<Xlib>();
    if (!xlib->Resolve()) return false;
    // Two threads with a connection each: Xlib is told before either connects (a no-op where it
    // does so itself).
    xlib->initThreads();
    m_thread = std::make_unique<Thread>();
    m_thread->thread = std::thread(&Thread::Run, m_thread.get(), std::move(xlib));
    return true;
}

void OpenGlWarmUp::Finish() {
    if (m_thread) m_thread->Finish();
}

#else

struct OpenGlWarmUp::Thread {};

OpenGlWarmUp::OpenGlWarmUp() = default;
OpenGlWarmUp::~OpenGlWarmUp() = default;
bool OpenGlWarmUp::Start() {
    return false;
}
void OpenGlWarmUp::Finish() {}

#endif

OpenGlWarmUp& OpenGlWarmUp::Process() {
    static OpenGlWarmUp warmUp;
    return warmUp;
}

} // namespace Engine
