#include "engine/async/WorkerThread.h"
#include "engine/platform/SdlSettings.h"
#include "engine/render/DrawList.h"
#include "engine/render/PixelCopy.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareRasterizer.h"

#include <algorithm>
#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <SDL.h>
#include <spdlog/spdlog.h>

namespace Engine {

namespace {

// The desktop backend: a resizable window showing what our own rasteriser draws, the same
// pixels a headless run makes. The picture goes to the window through the window's own
// surface (no GPU needed), and a frame redraws and sends only the few rectangles that changed
// since the last one shown: a frame equal to the last costs neither, which keeps an idle window
// idle.
class SoftwareWindowRenderer final : public Renderer {
public:
    // `raster` was made beside the window, for the size it was asked for; one of another size
    // than the window's surface is made again.
    SoftwareWindowRenderer(SDL_Window* window, std::unique_ptr<SoftwareRasterizer> raster)
        : m_window(window), m_raster(std::move(raster)) {
        // The picture and the rasteriser's threads are ready before the first frame's draw, and
        // the surface's memory is mapped in beside it rather than page by page as it is first
        // written.
        if (SDL_Surface* surface = SDL_GetWindowSurface(m_window)) {
            if (!m_raster || m_raster->width() != surface->w || m_raster->height() != surface->h)
                m_raster = std::make_unique<SoftwareRasterizer>(surface->w, surface->h);
            m_mappingIn = WorkerThread([surface] { MapIn(surface); });
        }
    }
    ~SoftwareWindowRenderer() override {
        m_mappingIn.join();
        SDL_DestroyWindow(m_window);
    }

    void Draw(const DrawList& list) override {
        m_mappingIn.join(); // before the surface is touched or replaced
        SDL_Surface* surface = SDL_GetWindowSurface(m_window);
        if (!surface) {
            if (!m_warned) spdlog::error("The window has no surface to draw on: {}", SDL_GetError());
            m_warned = true;
            return;
        }
        if (!m_raster || m_raster->width() != surface->w || m_raster->height() != surface->h) {
            m_raster = std::make_unique<SoftwareRasterizer>(surface->w, surface->h);
            m_stale = true;
        }
        if (surface != m_surface) m_stale = true; // a new surface (after a resize) holds nothing yet
        m_surface = surface;
        const CanvasViewport v = viewport();
        m_areas =
            m_stale ? std::vector<PixelRect>{{0, 0, surface->w, surface->h}} : ChangedAreas(list, m_last, v);
        ++m_framesDrawn;
        m_lastFrameChanged = !m_areas.empty();
        if (m_areas.empty()) return;
        m_raster->DrawAreas(list, v, m_areas);
        m_last = list;
        m_stale = false;
        if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
        m_rects.clear();
        for (const PixelRect& area : m_areas) {
            const uint32_t* src =
                m_raster->pixels().data() + static_cast<size_t>(area.y) * surface->w + area.x;
            auto* dst = static_cast<uint8_t*>(surface->pixels) +
                        static_cast<size_t>(area.y) * surface->pitch +
                        static_cast<size_t>(area.x) * surface->format->BytesPerPixel;
            PixelCopy::Rgba32Into(area.w, area.h, src, surface->w * 4, surface->format->format, dst,
                                  surface->pitch);
            m_rects.push_back({area.x, area.y, area.w, area.h});
        }
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
        // A hidden window shows nothing that is sent to it: Show() sends the whole surface.
        if (!(SDL_GetWindowFlags(m_window) & SDL_WINDOW_HIDDEN))
            SDL_UpdateWindowSurfaceRects(m_window, m_rects.data(), static_cast<int>(m_rects.size()));
    }

    void Invalidate() override { m_stale = true; }

    void Show() override {
        if (!(SDL_GetWindowFlags(m_window) & SDL_WINDOW_HIDDEN)) return;
        // A hidden window shows nothing of what was drawn into its surface: the whole of it goes
        // to the window once it is on the screen (SDL returns once the window is mapped).
        SDL_ShowWindow(m_window);
        if (m_framesDrawn > 0 && m_surface == SDL_GetWindowSurface(m_window))
            SDL_UpdateWindowSurface(m_window);
    }

    SurfacePtr CaptureFrame() override {
        if (m_framesDrawn == 0 || !m_raster) {
            spdlog::error("No frame has been drawn yet to capture");
            return nullptr;
        }
        const int w = m_raster->width(), h = m_raster->height();
        SurfacePtr copy(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
        if (!copy) {
            spdlog::error("Could not copy the frame: {}", SDL_GetError());
            return nullptr;
        }
        SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, m_raster->pixels().data(), w * 4,
                          SDL_PIXELFORMAT_RGBA32, copy->pixels, copy->pitch);
        return copy;
    }

    CanvasViewport viewport() const override {
        // The picture is the size of the window's surface.
        if (m_raster) return CanvasViewport::Fit(m_raster->width(), m_raster->height());
        SDL_Surface* surface = SDL_GetWindowSurface(m_window);
        return surface ? CanvasViewport::Fit(surface->w, surface->h) : CanvasViewport{};
    }

    Vector2 WindowToCanvas(Vector2 point) const override {
        // Mouse positions are in window points, which differ from pixels on high-density screens.
        int ww = 0, wh = 0;
        SDL_GetWindowSize(m_window, &ww, &wh);
        CanvasViewport v = viewport();
        float sx = ww > 0 ? static_cast<float>(v.outputWidth) / ww : 1.f;
        float sy = wh > 0 ? static_cast<float>(v.outputHeight) / wh : 1.f;
        return v.PixelToCanvas({point.x * sx, point.y * sy});
    }

    SDL_Window* window() const override { return m_window; }

private:
    // Asks the system to back the surface's pixels with memory at once (one call, where the
    // system can), so that the first frame's copy does not stop at every new page of it.
    static void MapIn(SDL_Surface* surface) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
        const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
        const auto begin = reinterpret_cast<uintptr_t>(surface->pixels);
        const uintptr_t end =
            begin + static_cast<uintptr_t>(surface->pitch) * static_cast<uintptr_t>(surface->h);
        const uintptr_t from = begin & ~(page - 1);
        // Refused where the kernel is older or the memory is not that kind: the pages then come
        // as they are written, as they always did.
        madvise(reinterpret_cast<void*>(from), end - from, MADV_POPULATE_WRITE);
#else
        (void)surface;
#endif
    }

    SDL_Window* m_window;
    WorkerThread m_mappingIn;         // the first surface's memory being mapped in
    SDL_Surface* m_surface = nullptr; // the window's surface we drew on last
    std::unique_ptr<SoftwareRasterizer> m_raster;
    DrawList m_last;                // what the window shows
    std::vector<PixelRect> m_areas; // what the frame redraws
    std::vector<SDL_Rect> m_rects;
    bool m_stale = true; // the window shows nothing we know of: the next frame is drawn whole
    bool m_warned = false;
};

} // namespace

std::unique_ptr<Renderer> CreateSoftwareWindowRenderer(const RenderConfig& config) {
    // The rasteriser (its picture and its threads) is made while the window is being made.
    std::unique_ptr<SoftwareRasterizer> raster;
    WorkerThread making([&] { raster = std::make_unique<SoftwareRasterizer>(config.width, config.height); });
    // The window's surface is filled by our rasteriser: SDL need not probe OpenGL to decide how
    // to show it (the probe alone costs a GL context), and takes the system's own way (shared
    // memory on X11) wherever there is one.
    SdlSettings::SetDefault(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* window = SDL_CreateWindow(
        config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width, config.height,
        SDL_WINDOW_RESIZABLE | (config.highDensity ? SDL_WINDOW_ALLOW_HIGHDPI : 0) |
            (config.startHidden ? SDL_WINDOW_HIDDEN : 0));
    making.join();
    if (!window) {
        spdlog::error("No window: {}", SDL_GetError());
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, std::min(config.width, 135), std::min(config.height, 240));
    return std::make_unique<SoftwareWindowRenderer>(window, std::move(raster));
}

} // namespace Engine
