#include "engine/assets/Sprite.h"

#include <atomic>

#include <SDL.h>
#include <spdlog/spdlog.h>

namespace Engine {

namespace {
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
        surface = std::move(converted);
    }
    return std::make_shared<SpritePage>(std::move(name), std::move(surface));
}

std::shared_ptr<Sprite> Sprite::FromSurface(std::string name, SDL_Surface* surface) {
    auto page = SpritePage::Create(name, SurfacePtr(surface));
    if (!page) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->rect = Rect(0, 0, static_cast<float>(page->width()), static_cast<float>(page->height()));
    sprite->page = std::move(page);
    return sprite;
}

} // namespace Engine
