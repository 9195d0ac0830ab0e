/*
 * Turns SDL surfaces into pages the sprites can share: a surface is converted to RGBA32 if needed,
 * multiplied by its alpha in place, then handed to a page with a fresh id. A lone picture goes the
 * same way and gets one sprite covering its whole page.
 */
#include "engine/assets/Sprite.h"

#include <atomic>

#include <SDL.h>
#include <spdlog/spdlog.h>

namespace Engine {

namespace {
// c * a / 255 rounded, exactly as the rasteriser rounds it.
inline uint8_t Scaled(unsigned c, unsigned a) {
    // For c = 200 and a = 128: x = 25728, x >> 8 = 100, and 25828 >> 8 = 100, where the exact
    // quotient is about 100.4.
    unsigned x = c * a + 128;
    return static_cast<uint8_t>((x + (x >> 8)) >> 8);
}

// Expects RGBA32, whose bytes are R, G, B, A on any machine. Rows are found through the pitch,
// which may exceed w * 4. Opaque texels are skipped since scaling by 255 changes nothing. A second
// run over the same surface would darken its translucent texels again.
void Premultiply(SDL_Surface& s) {
    for (int y = 0; y < s.h; ++y) {
        auto* p = static_cast<uint8_t*>(s.pixels) + static_cast<size_t>(y) * s.pitch;
        for (int x = 0; x < s.w; ++x, p += 4) {
            const unsigned a = p[3];
            if (a == 255) continue;
            p[0] = Scaled(p[0], a), p[1] = Scaled(p[1], a), p[2] = Scaled(p[2], a);
        }
    }
}

uint64_t NextPageId() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}
} // namespace

void SurfaceDeleter::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

SpritePage::SpritePage(std::string name_, SurfacePtr surface)
    : name(std::move(name_)), id(NextPageId()), m_Surface(std::move(surface)) {}

int SpritePage::width() const {
    return m_Surface ? m_Surface->w : 0;
}
int SpritePage::height() const {
    return m_Surface ? m_Surface->h : 0;
}

std::shared_ptr<SpritePage> SpritePage::Create(std::string name, SurfacePtr surface) {
    if (!surface) return nullptr;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        SurfacePtr converted(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
        if (!converted) {
            spdlog::warn("Picture '{}' could not be converted to RGBA: {}", name, SDL_GetError());
            return nullptr;
        }
        // The assignment frees the surface in the old format.
        surface = std::move(converted);
    }
    // Some surfaces, such as RLE ones, have usable pixels only while locked.
    if (SDL_MUSTLOCK(surface.get()) && SDL_LockSurface(surface.get()) != 0) {
        spdlog::warn("Picture '{}' could not be read: {}", name, SDL_GetError());
        return nullptr;
    }
    Premultiply(*surface);
    if (SDL_MUSTLOCK(surface.get())) SDL_UnlockSurface(surface.get());
    return std::make_shared<SpritePage>(std::move(name), std::move(surface));
}

std::shared_ptr<Sprite> Sprite::FromSurface(std::string name, SDL_Surface* surface) {
    // The SurfacePtr owns the surface from here, so a failure frees it; the name is copied because
    // the sprite needs it below.
    auto page = SpritePage::Create(name, SurfacePtr(surface));
    if (!page) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->rect = Rect(0, 0, static_cast<float>(page->width()), static_cast<float>(page->height()));
    sprite->page = std::move(page);
    return sprite;
}

} // namespace Engine
