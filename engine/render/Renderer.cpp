/*
 * Saves a captured frame as a PNG and chooses the window's backend, falling back from GPU to
 * software.
 */
#include "engine/render/Renderer.h"

#include "engine/assets/PictureLibrary.h"
#include <SDL.h>
#include <spdlog/spdlog.h>

namespace Engine {

bool Renderer::Screenshot(const std::filesystem::path& file) {
    SurfacePtr frame = CaptureFrame();
    // A null frame ends here without a message; the offscreen CaptureFrame has already logged its
    // reason.
    if (!frame) return false;
    if (PictureLibrary::Shared().WritePng(frame.get(), file.c_str()) != 0) {
        spdlog::error("Could not write the screenshot {}: {}", file.string(), SDL_GetError());
        return false;
    }
    return true;
}

std::unique_ptr<Renderer> CreateWindowRenderer(const RenderConfig& config, WindowDevice device) {
    if (device == WindowDevice::Gpu) {
        if (auto gpu = CreateGpuWindowRenderer(config)) return gpu;
        spdlog::warn("The window is drawn in software instead");
    }
    // Reached for a software device or after the GPU attempt gave null; this result may be null
    // too, so callers must check.
    auto software = CreateSoftwareWindowRenderer(config);
    if (software) spdlog::info("Window drawn by our software rasteriser");
    return software;
}

} // namespace Engine
