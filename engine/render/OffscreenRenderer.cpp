/*
 * Draws lists in software into a picture held in memory, with no window involved. The factory
 * checks the size and hands out the renderer behind the Renderer interface. Each Draw rasterises
 * through a viewport fitted to the picture, and CaptureFrame then copies the result out, so at
 * least one Draw must come first.
 */
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareRasterizer.h"

#include <cstring>

#include <SDL.h>
#include <spdlog/spdlog.h>

namespace Engine {

namespace {

// The headless backend: our own rasteriser drawing into a picture in memory.
class OffscreenRenderer final : public Renderer {
public:
    OffscreenRenderer(int width, int height) : m_raster(width, height) {}

    void Draw(const DrawList& list) override {
        m_raster.Draw(list, viewport());
        ++m_framesDrawn;
    }

    // The caller gets a copy of its own, so later draws leave it unchanged; null means nothing was
    // drawn yet or SDL could not make the surface.
    SurfacePtr CaptureFrame() override {
        if (m_framesDrawn == 0) {
            spdlog::error("No frame has been drawn yet to capture");
            return nullptr;
        }
        const int w = m_raster.width(), h = m_raster.height();
        SurfacePtr copy(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
        if (!copy) {
            spdlog::error("Could not copy the frame: {}", SDL_GetError());
            return nullptr;
        }
        const uint32_t* src = m_raster.pixels().data();
        // Rows go one by one because SDL may pad them: source rows start w pixels apart, the
        // surface's pitch bytes apart.
        for (int y = 0; y < h; ++y)
            std::memcpy(static_cast<uint8_t*>(copy->pixels) + static_cast<size_t>(y) * copy->pitch,
                        src + static_cast<size_t>(y) * w, static_cast<size_t>(w) * 4);
        return copy;
    }

    CanvasViewport viewport() const override {
        return CanvasViewport::Fit(m_raster.width(), m_raster.height());
    }
    Vector2 WindowToCanvas(Vector2 point) const override { return viewport().PixelToCanvas(point); }

private:
    SoftwareRasterizer m_raster;
};

} // namespace

std::unique_ptr<Renderer> CreateOffscreenRenderer(const RenderConfig& config) {
    if (config.width <= 0 || config.height <= 0) {
        spdlog::error("No offscreen picture of {}x{}", config.width, config.height);
        return nullptr;
    }
    return std::make_unique<OffscreenRenderer>(config.width, config.height);
}

} // namespace Engine
