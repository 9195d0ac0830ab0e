#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <spdlog/spdlog.h>

namespace Engine {

bool Renderer::Screenshot(const std::filesystem::path& file) {
    SurfacePtr frame = CaptureFrame();
    if (!frame) return false;
    if (IMG_SavePNG(frame.get(), file.c_str()) != 0) {
        spdlog::error("Could not write the screenshot {}: {}", file.string(), IMG_GetError());
        return false;
    }
    return true;
}

} // namespace Engine
