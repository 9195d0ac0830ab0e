/*
 * Draws the batches of a list in order, so later ones land on top. For each batch Paint narrows
 * the clip, asks TextureFor for the page's texture and converts the vertices into a buffer reused
 * between batches. Textures are kept in the pages; the painter holds the only strong reference to
 * a token, whose end tells cached entries to leave their textures to the renderer. The painter
 * must therefore go before its renderer does.
 */
#include "engine/render/CanvasPainter.h"

#include "engine/assets/Sprite.h"
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

namespace Engine {

namespace {

// What a page's textureCache holds. SDL frees a renderer's textures with the renderer, so the
// entry frees its texture only while the renderer it came from still lives.
struct CachedTexture {
    std::weak_ptr<int> owner;
    // Only compared with the asking painter's token, never dereferenced, so it may outlive the int
    // it points to.
    const int* ownerKey = nullptr;
    SDL_Texture* texture = nullptr; // null when it could not be made

    CachedTexture() = default;
    CachedTexture(const CachedTexture&) = delete;
    CachedTexture& operator=(const CachedTexture&) = delete;
    ~CachedTexture() {
        if (texture && !owner.expired()) SDL_DestroyTexture(texture);
    }
};

Uint8 Channel(float c) {
    return static_cast<Uint8>(std::lround(std::clamp(c, 0.f, 1.f) * 255.f));
}

SDL_Rect ToSdl(const PixelRect& r) {
    return {r.x, r.y, r.w, r.h};
}

// Rectangles that do not meet get size 0: spans 0 to 10 and 20 to 30 give x0 = 20, x1 = 10 and w =
// 0.
PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

} // namespace

CanvasPainter::CanvasPainter(SDL_Renderer* renderer)
    : m_renderer(renderer), m_token(std::make_shared<int>(0)) {}

CanvasPainter::~CanvasPainter() = default;

SDL_Texture* CanvasPainter::TextureFor(SpritePage& page) {
    // A hit may hold a null texture: an earlier failure is remembered, so it is neither retried
    // nor logged again.
    if (auto* cached = static_cast<CachedTexture*>(page.textureCache.get()))
        if (cached->ownerKey == m_token.get() && !cached->owner.expired()) return cached->texture;

    auto entry = std::make_shared<CachedTexture>();
    entry->owner = m_token;
    entry->ownerKey = m_token.get();
    if (page.surface()) entry->texture = SDL_CreateTextureFromSurface(m_renderer, page.surface());
    if (entry->texture) {
        SDL_SetTextureBlendMode(entry->texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry->texture, SDL_ScaleModeLinear);
    } else {
        spdlog::error("No texture for picture '{}' ({}x{}): {}; its sprites are not drawn", page.name,
                      page.width(), page.height(), SDL_GetError());
    }
    page.textureCache = entry;
    return entry->texture;
}

void CanvasPainter::Paint(const DrawList& list, const CanvasViewport& viewport) {
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_RenderClear(m_renderer);
    // Batches without a page blend by this setting; textured ones use the mode TextureFor set on
    // their texture.
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);

    const PixelRect canvas = viewport.canvasPixels();
    for (const DrawBatch& batch : list.batches()) {
        if (batch.indices.empty()) continue;
        PixelRect clip = canvas;
        if (batch.clipped) clip = Intersect(clip, viewport.CanvasToPixelRect(batch.clip));
        if (clip.empty()) continue;
        SDL_Rect sdlClip = ToSdl(clip);
        SDL_RenderSetClipRect(m_renderer, &sdlClip);

        SDL_Texture* texture = nullptr;
        if (batch.page) {
            texture = TextureFor(*batch.page);
            // SDL takes a null texture as untextured geometry, so going on would paint the sprites
            // as plain coloured shapes.
            if (!texture) continue;
        }
        m_vertices.resize(batch.vertices.size());
        for (size_t i = 0; i < batch.vertices.size(); ++i) {
            const DrawVertex& v = batch.vertices[i];
            Vector2 p = viewport.CanvasToPixel(v.position);
            m_vertices[i] = {{p.x, p.y},
                             {Channel(v.color.r), Channel(v.color.g), Channel(v.color.b), Channel(v.color.a)},
                             {v.uv.x, v.uv.y}};
        }
        if (SDL_RenderGeometry(m_renderer, texture, m_vertices.data(), static_cast<int>(m_vertices.size()),
                               batch.indices.data(), static_cast<int>(batch.indices.size())) != 0)
            spdlog::error("Drawing a batch of {} triangles failed: {}", batch.indices.size() / 3,
                          SDL_GetError());
    }
    // Lifts the last batch's clip, which would otherwise limit whatever is drawn next with this
    // renderer.
    SDL_RenderSetClipRect(m_renderer, nullptr);
}

} // namespace Engine
