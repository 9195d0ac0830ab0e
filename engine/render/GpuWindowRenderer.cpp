#include "engine/assets/Sprite.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

#include <SDL.h>
#include <spdlog/spdlog.h>

namespace Engine {

namespace {

// 0..1 to 0..255, rounded, as the rasteriser takes a colour.
uint8_t Channel(float c) {
    if (!(c > 0)) return 0;
    if (!(c < 1)) return 255;
    return static_cast<uint8_t>(std::lround(c * 255.f));
}

// c * a / 255, rounded: premultiplying in 8 bits the way the rasteriser does it.
uint8_t Scaled(uint8_t c, uint8_t a) {
    unsigned x = static_cast<unsigned>(c) * a + 128;
    return static_cast<uint8_t>((x + (x >> 8)) >> 8);
}

PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

// The window drawn by SDL's renderer: on the GPU wherever there is one (OpenGL, OpenGL ES,
// Metal, Direct3D, WebGL), which is the only way to draw on platforms whose windows have no
// surface of their own. Each batch of the draw list is one SDL_RenderGeometry call with its
// page's texture and its clip rectangle. Pages become textures the first time they are drawn
// and the textures go when their pages go. Colours are blended premultiplied, as the pages hold
// them and the rasteriser blends them; a renderer that cannot blend that way (SDL's software
// renderer) gets straight colours and SDL's ordinary blending, which gives the same result but
// at the soft edges of filtered texels. A frame equal to the last one shown is neither drawn nor
// presented.
class GpuWindowRenderer final : public Renderer {
public:
    GpuWindowRenderer(SDL_Window* window, SDL_Renderer* renderer) : m_window(window), m_renderer(renderer) {
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(m_renderer, &info) == 0 && info.name) m_name = info.name;
        const SDL_BlendMode premultiplied = SDL_ComposeCustomBlendMode(
            SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
            SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
        m_premultiplied = SDL_SetRenderDrawBlendMode(m_renderer, premultiplied) == 0;
        m_blend = m_premultiplied ? premultiplied : SDL_BLENDMODE_BLEND;
        spdlog::info("Window drawn by SDL's {} renderer, {} alpha", m_name,
                     m_premultiplied ? "premultiplied" : "straight");
    }

    ~GpuWindowRenderer() override {
        // The renderer frees its textures with it.
        m_textures.clear();
        m_target = nullptr;
        SDL_DestroyRenderer(m_renderer);
        SDL_DestroyWindow(m_window);
    }

    void Draw(const DrawList& list) override {
        ++m_framesDrawn;
        DropTexturesOfGonePages();
        const CanvasViewport v = viewport();
        const bool resized = v.outputWidth != m_shown.outputWidth || v.outputHeight != m_shown.outputHeight;
        m_lastFrameChanged = m_stale || resized || !(list == m_last);
        if (!m_lastFrameChanged) return;
        const PixelRect whole{0, 0, v.outputWidth, v.outputHeight};
        // A hidden window shows nothing of what is presented: Show() presents it.
        const bool hidden = SDL_GetWindowFlags(m_window) & SDL_WINDOW_HIDDEN;
        if (!UseTarget(v)) {
            // No picture kept between frames: each one is drawn whole.
            Paint(list, v, {whole});
        } else {
            // The picture is kept in a texture: only what changed is drawn again, then it is
            // shown whole (one copy, where drawing every batch again would cost far more where
            // the GPU is emulated).
            m_areas = m_stale || resized ? std::vector<PixelRect>{whole} : ChangedAreas(list, m_last, v);
            SDL_SetRenderTarget(m_renderer, m_target);
            Paint(list, v, m_areas);
            SDL_SetRenderTarget(m_renderer, nullptr);
            SDL_RenderSetClipRect(m_renderer, nullptr);
            if (!hidden) SDL_RenderCopy(m_renderer, m_target, nullptr, nullptr);
        }
        if (!hidden) SDL_RenderPresent(m_renderer);
        m_last = list;
        m_shown = v;
        m_stale = false;
    }

    void Invalidate() override { m_stale = true; }

    void Show() override {
        if (!(SDL_GetWindowFlags(m_window) & SDL_WINDOW_HIDDEN)) return;
        // What was presented while the window was hidden is not on the screen: the last frame is
        // presented again once the window is (SDL returns once it is mapped).
        SDL_ShowWindow(m_window);
        if (m_framesDrawn == 0) return;
        const CanvasViewport v = viewport();
        if (m_target && v.outputWidth == m_targetW && v.outputHeight == m_targetH && !m_stale) {
            SDL_RenderSetClipRect(m_renderer, nullptr);
            SDL_RenderCopy(m_renderer, m_target, nullptr, nullptr);
        } else {
            Paint(m_last, v, {{0, 0, v.outputWidth, v.outputHeight}});
        }
        SDL_RenderPresent(m_renderer);
    }

    void DeviceReset() override {
        // The textures are gone with the device: each page is uploaded again when next drawn.
        for (auto& [id, entry] : m_textures)
            if (entry.texture) SDL_DestroyTexture(entry.texture);
        m_textures.clear();
        if (m_target) SDL_DestroyTexture(m_target);
        m_target = nullptr;
        m_targetW = m_targetH = 0;
        m_stale = true;
        spdlog::info("The {} renderer's device was reset; its textures are made again", m_name);
    }

    SurfacePtr CaptureFrame() override {
        if (m_framesDrawn == 0) {
            spdlog::error("No frame has been drawn yet to capture");
            return nullptr;
        }
        // The kept picture is read where there is one; else the last frame is drawn again, read
        // back and not presented (what was presented may be gone from the back buffer).
        const CanvasViewport v = viewport();
        const bool kept =
            m_target && v.outputWidth == m_shown.outputWidth && v.outputHeight == m_shown.outputHeight;
        if (kept)
            SDL_SetRenderTarget(m_renderer, m_target);
        else
            Paint(m_last, v, {{0, 0, v.outputWidth, v.outputHeight}});
        SurfacePtr copy(
            SDL_CreateRGBSurfaceWithFormat(0, v.outputWidth, v.outputHeight, 32, SDL_PIXELFORMAT_RGBA32));
        if (!copy) {
            spdlog::error("Could not copy the frame: {}", SDL_GetError());
            return nullptr;
        }
        const int rc =
            SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, copy->pixels, copy->pitch);
        if (kept) SDL_SetRenderTarget(m_renderer, nullptr);
        if (rc != 0) {
            spdlog::error("Could not read the frame back from the {} renderer: {}", m_name, SDL_GetError());
            return nullptr;
        }
        // The picture is opaque however the back buffer keeps its alpha.
        auto* bytes = static_cast<uint8_t*>(copy->pixels);
        for (int y = 0; y < copy->h; ++y)
            for (int x = 0; x < copy->w; ++x) bytes[static_cast<size_t>(y) * copy->pitch + x * 4 + 3] = 255;
        return copy;
    }

    CanvasViewport viewport() const override {
        int w = 0, h = 0;
        if (SDL_GetRendererOutputSize(m_renderer, &w, &h) != 0) return {};
        return CanvasViewport::Fit(w, h);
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
    std::string device() const override { return "gpu (" + m_name + ")"; }

private:
    struct PageTexture {
        std::weak_ptr<SpritePage> page;
        SDL_Texture* texture = nullptr; // null when it could not be made: its sprites are not drawn
    };

    // A texture of the output's size that keeps the picture between frames, made when the size
    // changes; false when the renderer cannot draw into textures (then every frame is whole).
    bool UseTarget(const CanvasViewport& v) {
        if (!m_canTarget || v.outputWidth <= 0 || v.outputHeight <= 0) return false;
        if (m_target && m_targetW == v.outputWidth && m_targetH == v.outputHeight) return true;
        if (m_target) SDL_DestroyTexture(m_target);
        m_target = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                     v.outputWidth, v.outputHeight);
        if (!m_target) {
            spdlog::info("The {} renderer keeps no picture between frames ({}); each frame is drawn whole",
                         m_name, SDL_GetError());
            m_canTarget = false;
            return false;
        }
        SDL_SetTextureBlendMode(m_target, SDL_BLENDMODE_NONE);
        m_targetW = v.outputWidth, m_targetH = v.outputHeight;
        m_stale = true;
        return true;
    }

    // Draws the list into the current target within `areas` (the bars' black first).
    void Paint(const DrawList& list, const CanvasViewport& v, const std::vector<PixelRect>& areas) {
        for (const PixelRect& area : areas) PaintArea(list, v, area);
        SDL_RenderSetClipRect(m_renderer, nullptr);
    }

    void PaintArea(const DrawList& list, const CanvasViewport& v, const PixelRect& area) {
        if (area.empty()) return;
        const SDL_Rect areaRect{area.x, area.y, area.w, area.h};
        SDL_RenderSetClipRect(m_renderer, &areaRect);
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderFillRect(m_renderer, &areaRect);
        SDL_SetRenderDrawBlendMode(m_renderer, m_blend);

        const PixelRect canvas = Intersect(v.canvasPixels(), area);
        for (const DrawBatch& batch : list.batches()) {
            if (batch.indices.empty()) continue;
            const PixelRect clip =
                batch.clipped ? Intersect(canvas, v.CanvasToPixelRect(batch.clip)) : canvas;
            if (clip.empty()) continue;
            SDL_Texture* texture = nullptr;
            if (batch.page) {
                texture = TextureFor(batch.page);
                if (!texture) continue;
            }
            const SDL_Rect sdlClip{clip.x, clip.y, clip.w, clip.h};
            SDL_RenderSetClipRect(m_renderer, &sdlClip);
            const size_t count = batch.vertices.size();
            m_vertices.resize(count);
            m_finite.resize(count);
            bool allFinite = true;
            for (size_t i = 0; i < count; ++i) {
                const DrawVertex& dv = batch.vertices[i];
                const Vector2 p = v.CanvasToPixel(dv.position);
                SDL_Color c{Channel(dv.color.r), Channel(dv.color.g), Channel(dv.color.b),
                            Channel(dv.color.a)};
                if (m_premultiplied) c = {Scaled(c.r, c.a), Scaled(c.g, c.a), Scaled(c.b, c.a), c.a};
                m_finite[i] = std::isfinite(p.x) && std::isfinite(p.y);
                allFinite = allFinite && m_finite[i];
                m_vertices[i] = {{m_finite[i] ? p.x : 0.f, m_finite[i] ? p.y : 0.f}, c, {dv.uv.x, dv.uv.y}};
            }
            // Triangles with a corner that is not a number or not in the batch draw nothing, as in
            // the rasteriser.
            const size_t whole = batch.indices.size() - batch.indices.size() % 3;
            auto valid = [&](int k) { return k >= 0 && static_cast<size_t>(k) < count && m_finite[k]; };
            bool allValid = allFinite && whole == batch.indices.size() &&
                            std::all_of(batch.indices.begin(), batch.indices.end(), valid);
            const int* indices = batch.indices.data();
            int indexCount = static_cast<int>(batch.indices.size());
            if (!allValid) {
                m_indices.clear();
                for (size_t t = 0; t < whole; t += 3)
                    if (valid(batch.indices[t]) && valid(batch.indices[t + 1]) && valid(batch.indices[t + 2]))
                        m_indices.insert(m_indices.end(), batch.indices.begin() + t,
                                         batch.indices.begin() + t + 3);
                indices = m_indices.data();
                indexCount = static_cast<int>(m_indices.size());
                if (indexCount == 0) continue;
            }
            if (SDL_RenderGeometry(m_renderer, texture, m_vertices.data(), static_cast<int>(count), indices,
                                   indexCount) != 0 &&
                !m_warnedGeometry) {
                spdlog::error("Drawing a batch of {} triangles failed: {}", batch.indices.size() / 3,
                              SDL_GetError());
                m_warnedGeometry = true;
            }
        }
    }

    // The page's texture, made from its picture the first time it is drawn.
    SDL_Texture* TextureFor(const std::shared_ptr<SpritePage>& page) {
        auto [it, made] = m_textures.try_emplace(page->id);
        PageTexture& entry = it->second;
        if (!made) return entry.texture;
        entry.page = page;
        SDL_Surface* s = page->surface();
        if (!s || s->w <= 0 || s->h <= 0) {
            spdlog::error("Picture '{}' has no pixels to draw from; its sprites are not drawn", page->name);
            return nullptr;
        }
        SDL_Texture* texture =
            SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, s->w, s->h);
        if (!texture) {
            spdlog::error("No texture for picture '{}' ({}x{}): {}; its sprites are not drawn", page->name,
                          s->w, s->h, SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(texture, m_blend);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        int rc = 0;
        if (m_premultiplied) {
            rc = SDL_UpdateTexture(texture, nullptr, s->pixels, s->pitch); // pages are premultiplied
        } else {
            // SDL's ordinary blending takes straight colour.
            std::vector<uint8_t> texels(static_cast<size_t>(s->w) * s->h * 4);
            for (int y = 0; y < s->h; ++y) {
                const auto* src = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
                uint8_t* dst = texels.data() + static_cast<size_t>(y) * s->w * 4;
                for (int x = 0; x < s->w; ++x, src += 4, dst += 4) {
                    const unsigned a = src[3];
                    for (int c = 0; c < 3; ++c)
                        dst[c] =
                            a == 0 ? 0 : static_cast<uint8_t>(std::min(255u, (src[c] * 255u + a / 2) / a));
                    dst[3] = static_cast<uint8_t>(a);
                }
            }
            rc = SDL_UpdateTexture(texture, nullptr, texels.data(), s->w * 4);
        }
        if (rc != 0) {
            spdlog::error("Could not fill the texture of picture '{}': {}; its sprites are not drawn",
                          page->name, SDL_GetError());
            SDL_DestroyTexture(texture);
            return nullptr;
        }
        entry.texture = texture;
        return texture;
    }

    void DropTexturesOfGonePages() {
        std::erase_if(m_textures, [](auto& entry) {
            if (!entry.second.page.expired()) return false;
            if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
            return true;
        });
    }

    SDL_Window* m_window;
    SDL_Renderer* m_renderer;
    std::string m_name = "unknown";
    bool m_premultiplied = false;
    SDL_BlendMode m_blend = SDL_BLENDMODE_BLEND;
    std::unordered_map<uint64_t, PageTexture> m_textures; // by page id (never reused)
    std::vector<SDL_Vertex> m_vertices;                   // scratch, one batch's
    std::vector<char> m_finite;
    std::vector<int> m_indices;
    DrawList m_last;                 // what the window shows
    CanvasViewport m_shown;          // the output size it was drawn for
    SDL_Texture* m_target = nullptr; // the kept picture, where there is one
    int m_targetW = 0, m_targetH = 0;
    bool m_canTarget = true;
    std::vector<PixelRect> m_areas; // what the frame draws again
    bool m_stale = true;
    bool m_warnedGeometry = false;
};

} // namespace

// The window flags the first accelerated render driver needs: a window made without them is
// made again by SDL when the renderer comes (a second window on the way to the first frame).
Uint32 FlagsForRenderer() {
    for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) != 0 || !(info.flags & SDL_RENDERER_ACCELERATED) || !info.name)
            continue;
        const std::string name = info.name;
        if (name.rfind("opengl", 0) == 0) return SDL_WINDOW_OPENGL;
        if (name == "metal") return SDL_WINDOW_METAL;
        return 0;
    }
    return 0;
}

std::unique_ptr<Renderer> CreateGpuWindowRenderer(const RenderConfig& config) {
    auto make = [&](Uint32 flags) {
        return SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                config.width, config.height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | flags |
                                    (config.startHidden ? SDL_WINDOW_HIDDEN : 0));
    };
    // A video driver without the render driver's API (no OpenGL) makes the window without it.
    const Uint32 flags = FlagsForRenderer();
    SDL_Window* window = flags ? make(flags) : nullptr;
    if (!window) window = make(0);
    if (!window) {
        spdlog::error("No window: {}", SDL_GetError());
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, std::min(config.width, 135), std::min(config.height, 240));
    // Frames are paced by the window loop, not by the display's refresh: vsync is left off.
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer && config.allowUnacceleratedGpu)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        spdlog::warn("No accelerated renderer for the window: {}", SDL_GetError());
        SDL_DestroyWindow(window);
        return nullptr;
    }
    return std::make_unique<GpuWindowRenderer>(window, renderer);
}

} // namespace Engine
