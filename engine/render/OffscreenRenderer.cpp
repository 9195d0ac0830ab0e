#include "engine/render/CanvasPainter.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

namespace Engine {

namespace {

struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

// The headless backend: the software renderer drawing into a picture in memory.
class OffscreenRenderer final : public Renderer {
public:
    OffscreenRenderer(SurfacePtr target, std::unique_ptr<SDL_Renderer, RendererDeleter> renderer)
        : m_target(std::move(target)), m_renderer(std::move(renderer)), m_painter(m_renderer.get()) {}
    ~OffscreenRenderer() override {
        m_renderer.reset(); // its textures go with it, before the picture it draws into
    }

    void Draw(const DrawList& list) override {
        m_painter.Paint(list, viewport());
        SDL_RenderPresent(m_renderer.get());
        ++m_framesDrawn;
    }

    SurfacePtr CaptureFrame() override {
        if (m_framesDrawn == 0) {
            spdlog::error("No frame has been drawn yet to capture");
            return nullptr;
        }
        SurfacePtr copy(SDL_ConvertSurfaceFormat(m_target.get(), SDL_PIXELFORMAT_RGBA32, 0));
        if (!copy) spdlog::error("Could not copy the frame: {}", SDL_GetError());
        return copy;
    }

    CanvasViewport viewport() const override { return CanvasViewport::Fit(m_target->w, m_target->h); }
    Vector2 WindowToCanvas(Vector2 point) const override { return viewport().PixelToCanvas(point); }

private:
    SurfacePtr m_target;
    std::unique_ptr<SDL_Renderer, RendererDeleter> m_renderer;
    CanvasPainter m_painter;
};

} // namespace

std::unique_ptr<Renderer> CreateOffscreenRenderer(const RenderConfig& config) {
    SurfacePtr target(
        SDL_CreateRGBSurfaceWithFormat(0, config.width, config.height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!target) {
        spdlog::error("No offscreen picture of {}x{}: {}", config.width, config.height, SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer(SDL_CreateSoftwareRenderer(target.get()));
    if (!renderer) {
        spdlog::error("No software renderer: {}", SDL_GetError());
        return nullptr;
    }
    return std::make_unique<OffscreenRenderer>(std::move(target), std::move(renderer));
}

} // namespace Engine
