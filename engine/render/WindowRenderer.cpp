/*
 * Opens an SDL window and draws the canvas into it. CreateWindowRenderer makes the window and its
 * SDL renderer and hands both to a WindowRenderer, which owns them from then on. Draw paints a
 * list, presents it and keeps a copy, which CaptureFrame paints again to read its pixels back.
 * Painting, capturing and mouse mapping all ask viewport() for the current fit, so they follow a
 * resize without being told of it.
 */
#include "engine/render/CanvasPainter.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

#include <algorithm>

#include <SDL.h>
#include <spdlog/spdlog.h>

namespace Engine {

namespace {

// The desktop backend: a resizable window with the canvas letterboxed in it.
class WindowRenderer final : public Renderer {
public:
    WindowRenderer(SDL_Window* window, SDL_Renderer* renderer)
        : m_window(window), m_renderer(renderer), m_painter(renderer) {}
    // The renderer draws into the window, so it is destroyed first.
    ~WindowRenderer() override {
        SDL_DestroyRenderer(m_renderer);
        SDL_DestroyWindow(m_window);
    }

    void Draw(const DrawList& list) override {
        m_painter.Paint(list, viewport());
        SDL_RenderPresent(m_renderer);
        m_last = list; // kept so that a capture can draw it again into the back buffer
        ++m_framesDrawn;
    }

    SurfacePtr CaptureFrame() override {
        if (m_framesDrawn == 0) {
            spdlog::error("No frame has been drawn yet to capture");
            return nullptr;
        }
        // The back buffer is undefined after a present, so the last frame is drawn again and
        // read before the next present replaces it.
        CanvasViewport v = viewport();
        m_painter.Paint(m_last, v);
        SurfacePtr frame(
            SDL_CreateRGBSurfaceWithFormat(0, v.outputWidth, v.outputHeight, 32, SDL_PIXELFORMAT_RGBA32));
        // The surface is tested first, so a failed allocation is not dereferenced. The null
        // rectangle reads the whole output.
        if (!frame || SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, frame->pixels,
                                           frame->pitch) != 0) {
            spdlog::error("Could not read the window's pixels: {}", SDL_GetError());
            return nullptr;
        }
        return frame;
    }

    CanvasViewport viewport() const override {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(m_renderer, &w, &h);
        return CanvasViewport::Fit(w, h);
    }

    Vector2 WindowToCanvas(Vector2 point) const override {
        // Mouse positions are in window points, which differ from pixels on high-density screens.
        int ww = 0, wh = 0;
        SDL_GetWindowSize(m_window, &ww, &wh);
        CanvasViewport v = viewport();
        // In a 400-point window with 800 pixels of output sx is 2, so a mouse x of 100 becomes
        // pixel 200 before it is mapped to the canvas. A zero size scales by 1 instead of dividing
        // by zero.
        float sx = ww > 0 ? static_cast<float>(v.outputWidth) / ww : 1.f;
        float sy = wh > 0 ? static_cast<float>(v.outputHeight) / wh : 1.f;
        return v.PixelToCanvas({point.x * sx, point.y * sy});
    }

    SDL_Window* window() const override { return m_window; }

private:
    SDL_Window* m_window;
    SDL_Renderer* m_renderer;
    CanvasPainter m_painter;
    DrawList m_last;
};

} // namespace

std::unique_ptr<Renderer> CreateWindowRenderer(const RenderConfig& config) {
    SDL_Window* window =
        SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                         config.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        spdlog::error("No window: {}", SDL_GetError());
        return nullptr;
    }
    // The minimum stays within the requested size: a width of 400 gives 135, a width of 100 gives
    // 100.
    SDL_SetWindowMinimumSize(window, std::min(config.width, 135), std::min(config.height, 240));
    Uint32 flags = SDL_RENDERER_ACCELERATED | (config.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
    if (!renderer) {
        // Logged before the second attempt can overwrite the SDL error. That attempt asks for no
        // vsync, whatever the config says.
        spdlog::warn("No accelerated renderer ({}); drawing in software", SDL_GetError());
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        spdlog::error("No renderer for the window: {}", SDL_GetError());
        // No WindowRenderer owns the window yet, so it is released by hand.
        SDL_DestroyWindow(window);
        return nullptr;
    }
    return std::make_unique<WindowRenderer>(window, renderer);
}

} // namespace Engine
