#include "engine/assets/Sprite.h"
#include "engine/render/DrawList.h"
#include "engine/render/OpenGlWarmUp.h"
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
//
// Where the GPU is emulated on the CPU, every pixel handed to the window costs, so a frame that
// changed a little should hand over only what changed. A double-buffered window cannot: its back
// buffer holds nothing defined after a swap, so the whole kept picture is copied into it at every
// frame. An OpenGL window is therefore asked for with a single buffer, which keeps what was drawn
// into it: only the changed areas are copied from the kept picture, each with its final pixels
// (never the black an area is cleared to first), and a flush shows them.
//
// Where OpenGL is drawn on the CPU, the window's single buffer is memory of the driver's own that
// it hands to the window system whole at each flush, never half drawn: there the changed areas
// are drawn straight into it and no picture is kept. Each drawing into another target and back
// costs the driver a pass of its own (a wake-up of every one of its threads), so a frame is then
// one pass instead of two, and nothing is copied. A frame captured is then drawn again into a
// texture of its own and read from there.
class GpuWindowRenderer final : public Renderer {
public:
    GpuWindowRenderer(SDL_Window* window, SDL_Renderer* renderer) : m_window(window), m_renderer(renderer) {
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(m_renderer, &info) == 0 && info.name) m_name = info.name;
        m_accelerated = info.flags & SDL_RENDERER_ACCELERATED;
        m_flush = SingleBufferFlush();
        m_direct = m_flush && OpenGlOnTheCpu();
        const SDL_BlendMode premultiplied = SDL_ComposeCustomBlendMode(
            SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
            SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
        m_premultiplied = SDL_SetRenderDrawBlendMode(m_renderer, premultiplied) == 0;
        m_blend = m_premultiplied ? premultiplied : SDL_BLENDMODE_BLEND;
        SDL_SetRenderDrawBlendMode(m_renderer, m_blend); // plain colour drawn without a texture
        spdlog::info("Window drawn by SDL's {} renderer, {} alpha, {}", m_name,
                     m_premultiplied ? "premultiplied" : "straight",
                     m_direct  ? "one buffer (changed areas drawn into it)"
                     : m_flush ? "one buffer (changed areas shown)"
                               : "whole frames shown");
    }

    ~GpuWindowRenderer() override {
        // The renderer frees its textures with it.
        m_textures.clear();
        m_target = nullptr;
        m_white = nullptr;
        m_opaqueWhite = nullptr;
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
        if (m_direct) {
            // The window's buffer is the kept picture; a hidden window gets its first whole
            // picture at Show().
            if (hidden) {
                m_shownWhole = false;
            } else {
                const bool drawWhole = m_stale || resized || !m_shownWhole;
                m_areas = drawWhole ? std::vector<PixelRect>{whole} : ChangedAreas(list, m_last, v);
                Paint(list, v, m_areas);
            }
        } else if (!UseTarget(v)) {
            // No picture kept between frames: each one is drawn whole.
            Paint(list, v, {whole});
        } else {
            // The picture is kept in a texture: only what changed is drawn again, then it is
            // shown whole (one copy, where drawing every batch again would cost far more where
            // the GPU is emulated).
            const bool drawWhole = m_stale || resized;
            m_areas = drawWhole ? std::vector<PixelRect>{whole} : ChangedAreas(list, m_last, v);
            SDL_SetRenderTarget(m_renderer, m_target);
            Paint(list, v, m_areas);
            SDL_SetRenderTarget(m_renderer, nullptr);
            SDL_RenderSetClipRect(m_renderer, nullptr);
            if (!hidden) {
                // A single buffer holds the last frame shown: only what changed is copied into it.
                if (m_flush && !drawWhole && m_shownWhole) {
                    for (const PixelRect& area : m_areas) {
                        const SDL_Rect r{area.x, area.y, area.w, area.h};
                        if (!area.empty()) SDL_RenderCopy(m_renderer, m_target, &r, &r);
                    }
                } else {
                    SDL_RenderCopy(m_renderer, m_target, nullptr, nullptr);
                }
            }
        }
        if (!hidden) Present();
        m_last = list;
        m_shown = v;
        m_stale = false;
    }

    void Invalidate() override {
        m_stale = true;
        m_shownWhole = false;
    }

    void Show() override {
        if (!(SDL_GetWindowFlags(m_window) & SDL_WINDOW_HIDDEN)) return;
        // What was presented while the window was hidden is not on the screen: the last frame is
        // presented again once the window is (SDL returns once it is mapped).
        SDL_ShowWindow(m_window);
        if (m_framesDrawn == 0) return;
        const CanvasViewport v = viewport();
        if (!m_direct && m_target && v.outputWidth == m_targetW && v.outputHeight == m_targetH && !m_stale) {
            SDL_RenderSetClipRect(m_renderer, nullptr);
            SDL_RenderCopy(m_renderer, m_target, nullptr, nullptr);
        } else {
            Paint(m_last, v, {{0, 0, v.outputWidth, v.outputHeight}});
        }
        Present();
    }

    void DeviceReset() override {
        // The textures are gone with the device: each page is uploaded again when next drawn.
        for (auto& [id, entry] : m_textures)
            if (entry.texture) SDL_DestroyTexture(entry.texture);
        m_textures.clear();
        if (m_target) SDL_DestroyTexture(m_target);
        m_target = nullptr;
        if (m_white) SDL_DestroyTexture(m_white);
        m_white = nullptr;
        if (m_opaqueWhite) SDL_DestroyTexture(m_opaqueWhite);
        m_opaqueWhite = nullptr;
        m_targetW = m_targetH = 0;
        m_stale = true;
        m_shownWhole = false;
        spdlog::info("The {} renderer's device was reset; its textures are made again", m_name);
    }

    SurfacePtr CaptureFrame() override {
        if (m_framesDrawn == 0) {
            spdlog::error("No frame has been drawn yet to capture");
            return nullptr;
        }
        // The kept picture is read where there is one. Else the last frame is drawn again, into a
        // texture where the window's own buffer is drawn into (what it holds is the window's,
        // which may not have been drawn whole yet), else into the back buffer, read back and not
        // presented (what was presented may be gone from the back buffer).
        const CanvasViewport v = viewport();
        const bool kept = !m_direct && m_target && v.outputWidth == m_shown.outputWidth &&
                          v.outputHeight == m_shown.outputHeight;
        const bool intoTexture = kept || (m_direct && PictureTexture(v));
        if (intoTexture) SDL_SetRenderTarget(m_renderer, m_target);
        if (!kept) Paint(m_last, v, {{0, 0, v.outputWidth, v.outputHeight}});
        SurfacePtr copy(
            SDL_CreateRGBSurfaceWithFormat(0, v.outputWidth, v.outputHeight, 32, SDL_PIXELFORMAT_RGBA32));
        if (!copy) {
            spdlog::error("Could not copy the frame: {}", SDL_GetError());
            return nullptr;
        }
        const int rc =
            SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, copy->pixels, copy->pitch);
        if (intoTexture) SDL_SetRenderTarget(m_renderer, nullptr);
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
    using FlushFunction = void (*)();

    // glFlush when the renderer draws with OpenGL into a single buffer, else null. The renderer's
    // context is current once it is made.
    FlushFunction SingleBufferFlush() const {
        int doubleBuffered = 1;
        if (m_name != "opengl" || SDL_GL_GetAttribute(SDL_GL_DOUBLEBUFFER, &doubleBuffered) != 0 ||
            doubleBuffered != 0)
            return nullptr;
        return reinterpret_cast<FlushFunction>(SDL_GL_GetProcAddress("glFlush"));
    }

    // Whether the context's OpenGL is drawn by Mesa on the CPU (its renderer's name says so),
    // which hands a single-buffered window its buffer at flushes only.
    static bool OpenGlOnTheCpu() {
        using GetString = const unsigned char* (*)(unsigned);
        constexpr unsigned kRenderer = 0x1F01;
        auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const auto* name = getString ? reinterpret_cast<const char*>(getString(kRenderer)) : nullptr;
        if (!name) return false;
        const std::string renderer = name;
        for (const char* cpu : {"llvmpipe", "softpipe", "Software Rasterizer"})
            if (renderer.rfind(cpu, 0) == 0) return true;
        return false;
    }

    // Hands the frame to the window: a swap, or with a single buffer (where a swap does nothing)
    // a flush of what was drawn into it.
    void Present() {
        SDL_RenderPresent(m_renderer);
        if (m_flush) m_flush();
        m_shownWhole = true;
    }

    struct PageTexture {
        std::weak_ptr<SpritePage> page;
        SDL_Texture* texture = nullptr; // null when it could not be made: its sprites are not drawn
    };

    // A texture of the output's size that keeps the picture between frames, made when the size
    // changes; false when the renderer cannot draw into textures (then every frame is whole).
    bool UseTarget(const CanvasViewport& v) {
        const bool fits = m_target && m_targetW == v.outputWidth && m_targetH == v.outputHeight;
        if (!PictureTexture(v)) return false;
        if (!fits) m_stale = true; // a new texture holds nothing yet
        return true;
    }

    // m_target, made for the output's size where it is not; false when the renderer cannot draw
    // into textures.
    bool PictureTexture(const CanvasViewport& v) {
        if (!m_canTarget || v.outputWidth <= 0 || v.outputHeight <= 0) return false;
        if (m_target && m_targetW == v.outputWidth && m_targetH == v.outputHeight) return true;
        if (m_target) SDL_DestroyTexture(m_target);
        m_target = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                     v.outputWidth, v.outputHeight);
        if (!m_target) {
            spdlog::info("The {} renderer cannot draw into a texture ({}); each frame is drawn whole", m_name,
                         SDL_GetError());
            m_canTarget = false;
            return false;
        }
        SDL_SetTextureBlendMode(m_target, SDL_BLENDMODE_NONE);
        m_targetW = v.outputWidth, m_targetH = v.outputHeight;
        return true;
    }

    // Draws the list into the current target within `areas` (the bars' black first).
    void Paint(const DrawList& list, const CanvasViewport& v, const std::vector<PixelRect>& areas) {
        ToPixels(list, v);
        for (const PixelRect& area : areas) PaintArea(area);
        SDL_RenderSetClipRect(m_renderer, nullptr);
    }

    // The list's batches in output pixels, once for all the areas of a frame, each with the box
    // around its triangles: an area that misses the box skips the batch.
    void ToPixels(const DrawList& list, const CanvasViewport& v) {
        m_pixelBatches.clear();
        m_vertices.clear();
        m_indices.clear();
        const PixelRect canvas = v.canvasPixels();
        for (const DrawBatch& batch : list.batches()) {
            if (batch.indices.empty()) continue;
            const PixelRect clip =
                batch.clipped ? Intersect(canvas, v.CanvasToPixelRect(batch.clip)) : canvas;
            if (clip.empty()) continue;
            const size_t firstVertex = m_vertices.size(), count = batch.vertices.size();
            m_finite.resize(count);
            for (size_t i = 0; i < count; ++i) {
                const DrawVertex& dv = batch.vertices[i];
                const Vector2 p = v.CanvasToPixel(dv.position);
                SDL_Color c{Channel(dv.color.r), Channel(dv.color.g), Channel(dv.color.b),
                            Channel(dv.color.a)};
                if (m_premultiplied) c = {Scaled(c.r, c.a), Scaled(c.g, c.a), Scaled(c.b, c.a), c.a};
                m_finite[i] = std::isfinite(p.x) && std::isfinite(p.y);
                m_vertices.push_back(
                    {{m_finite[i] ? p.x : 0.f, m_finite[i] ? p.y : 0.f}, c, {dv.uv.x, dv.uv.y}});
            }
            // Triangles with a corner that is not a number or not in the batch draw nothing, as in
            // the rasteriser.
            auto valid = [&](int k) { return k >= 0 && static_cast<size_t>(k) < count && m_finite[k]; };
            const size_t firstIndex = m_indices.size();
            float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
            for (size_t t = 0; t + 2 < batch.indices.size(); t += 3) {
                const int* corners = &batch.indices[t];
                if (!valid(corners[0]) || !valid(corners[1]) || !valid(corners[2])) continue;
                for (int k = 0; k < 3; ++k) {
                    const SDL_FPoint& p = m_vertices[firstVertex + corners[k]].position;
                    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
                    x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
                }
                m_indices.insert(m_indices.end(), corners, corners + 3);
            }
            if (m_indices.size() == firstIndex) {
                m_vertices.resize(firstVertex);
                continue;
            }
            // A pixel is drawn when its centre is inside: a pixel's margin holds every one.
            const PixelRect bounds = ClampedRect(x0 - 1, y0 - 1, x1 + 1, y1 + 1);
            const PixelRect covered =
                batch.page ? PixelRect{} : Intersect(clip, OpaqueRectangle(firstVertex, firstIndex));
            m_pixelBatches.push_back({&batch, clip, bounds, covered, firstVertex, count, firstIndex,
                                      m_indices.size() - firstIndex});
        }
    }

    // Far outside any output (corners may lie anywhere), which keeps pixel sizes in range.
    static constexpr float kFar = 1 << 24;

    // The pixels the first two triangles of a plain batch paint opaque, before anything else of
    // it, where they make an axis-aligned rectangle, opaque at every corner, cut along one of its
    // diagonals (as a quad is); else none. Only pixels wholly inside count, so that no rule about
    // edges matters.
    PixelRect OpaqueRectangle(size_t firstVertex, size_t firstIndex) const {
        if (m_indices.size() - firstIndex < 6) return {};
        const int* t = m_indices.data() + firstIndex;
        int ids[4], n = 0; // the corners the two reach
        for (int k = 0; k < 6; ++k) {
            if (std::find(ids, ids + n, t[k]) != ids + n) continue;
            if (n == 4) return {};
            ids[n++] = t[k];
        }
        if (n != 4) return {};
        auto at = [&](int id) -> const SDL_Vertex& { return m_vertices[firstVertex + id]; };
        float x0 = at(ids[0]).position.x, x1 = x0, y0 = at(ids[0]).position.y, y1 = y0;
        for (const int id : ids) {
            if (at(id).color.a != 255) return {};
            x0 = std::min(x0, at(id).position.x), x1 = std::max(x1, at(id).position.x);
            y0 = std::min(y0, at(id).position.y), y1 = std::max(y1, at(id).position.y);
        }
        // Each corner of the rectangle once.
        int corners = 0;
        for (const int id : ids) {
            const SDL_FPoint p = at(id).position;
            if ((p.x != x0 && p.x != x1) || (p.y != y0 && p.y != y1)) return {};
            corners |= 1 << ((p.x == x1) + 2 * (p.y == y1));
        }
        if (corners != 15 || !(x0 < x1) || !(y0 < y1)) return {};
        // Two triangles of three corners each, leaving out opposite corners.
        SDL_FPoint left[2];
        for (int k = 0; k < 2; ++k) {
            const int* c = t + 3 * k;
            if (c[0] == c[1] || c[1] == c[2] || c[0] == c[2]) return {};
            const int* out =
                std::find_if(ids, ids + 4, [&](int id) { return std::find(c, c + 3, id) == c + 3; });
            left[k] = at(*out).position;
        }
        if (left[0].x == left[1].x || left[0].y == left[1].y) return {};
        const auto in = [](float f) { return static_cast<int>(std::clamp(f, -kFar, kFar)); };
        const int x = in(std::ceil(x0)), y = in(std::ceil(y0));
        return {x, y, std::max(in(std::floor(x1)) - x, 0), std::max(in(std::floor(y1)) - y, 0)};
    }

    static bool Contains(const PixelRect& outer, const PixelRect& inner) {
        return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
               inner.y + inner.h <= outer.y + outer.h;
    }

    static PixelRect ClampedRect(float x0, float y0, float x1, float y1) {
        auto at = [&](float f) { return static_cast<int>(std::clamp(std::floor(f), -kFar, kFar)); };
        const int left = at(x0), top = at(y0);
        return {left, top, at(x1) - left + 1, at(y1) - top + 1};
    }

    void PaintArea(const PixelRect& area) {
        if (area.empty()) return;
        // The black goes first, except under an opaque plain rectangle drawn over all of the area
        // before anything else reaches it (a screen's background), which hides it.
        const auto first =
            std::find_if(m_pixelBatches.begin(), m_pixelBatches.end(), [&](const PixelBatch& b) {
                return !Intersect(Intersect(b.clip, area), b.bounds).empty();
            });
        const bool coveredFirst = first != m_pixelBatches.end() && Contains(first->covered, area);
        if (!coveredFirst) ClearToBlack(area);

        for (const PixelBatch& batch : m_pixelBatches) {
            const PixelRect clip = Intersect(batch.clip, area);
            if (Intersect(clip, batch.bounds).empty()) continue;
            SDL_Texture* texture = White();
            if (batch.source->page) {
                texture = TextureFor(batch.source->page);
                if (!texture) continue;
            }
            const SDL_Rect sdlClip{clip.x, clip.y, clip.w, clip.h};
            SDL_RenderSetClipRect(m_renderer, &sdlClip);
            const int* indices = m_indices.data() + batch.firstIndex;
            size_t count = batch.indexCount;
            // The opaque rectangle that hides the black hides everything under it too: it replaces
            // what is there instead of being blended over it (the same pixels, with less to do).
            if (coveredFirst && &batch == &*first) {
                if (SDL_Texture* opaque = OpaqueWhite()) {
                    Geometry(opaque, batch.firstVertex, batch.vertexCount, indices, 6);
                    indices += 6;
                    count -= 6;
                }
            }
            // Only the triangles that reach the area: the others would be set up and binned by the
            // driver for nothing.
            if (!Contains(clip, batch.bounds)) {
                m_areaIndices.clear();
                const SDL_Vertex* v = m_vertices.data() + batch.firstVertex;
                for (size_t t = 0; t + 3 <= count; t += 3) {
                    const SDL_FPoint &a = v[indices[t]].position, &b = v[indices[t + 1]].position,
                                     &c = v[indices[t + 2]].position;
                    const PixelRect box =
                        ClampedRect(std::min({a.x, b.x, c.x}) - 1, std::min({a.y, b.y, c.y}) - 1,
                                    std::max({a.x, b.x, c.x}) + 1, std::max({a.y, b.y, c.y}) + 1);
                    if (!Intersect(box, clip).empty())
                        m_areaIndices.insert(m_areaIndices.end(), indices + t, indices + t + 3);
                }
                indices = m_areaIndices.data();
                count = m_areaIndices.size();
            }
            if (count > 0) Geometry(texture, batch.firstVertex, batch.vertexCount, indices, count);
        }
    }

    // Triangles of the frame's vertices from `firstVertex` on.
    void Geometry(SDL_Texture* texture, size_t firstVertex, size_t vertexCount, const int* indices,
                  size_t count) {
        if (SDL_RenderGeometry(m_renderer, texture, m_vertices.data() + firstVertex,
                               static_cast<int>(vertexCount), indices, static_cast<int>(count)) != 0 &&
            !m_warnedGeometry) {
            spdlog::error("Drawing a batch of {} triangles failed: {}", count / 3, SDL_GetError());
            m_warnedGeometry = true;
        }
    }

    void ClearToBlack(const PixelRect& area) {
        const SDL_Rect areaRect{area.x, area.y, area.w, area.h};
        SDL_RenderSetClipRect(m_renderer, &areaRect);
        if (SDL_Texture* white = White()) {
            // Opaque black blended over anything is black.
            const float x0 = static_cast<float>(area.x), y0 = static_cast<float>(area.y);
            const float x1 = x0 + static_cast<float>(area.w), y1 = y0 + static_cast<float>(area.h);
            const SDL_Color black{0, 0, 0, 255};
            const SDL_Vertex corners[4] = {{{x0, y0}, black, {0, 0}},
                                           {{x1, y0}, black, {1, 0}},
                                           {{x1, y1}, black, {1, 1}},
                                           {{x0, y1}, black, {0, 1}}};
            const int quad[6] = {0, 1, 2, 0, 2, 3};
            SDL_RenderGeometry(m_renderer, white, corners, 4, quad, 6);
        } else {
            SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
            SDL_RenderFillRect(m_renderer, &areaRect);
            SDL_SetRenderDrawBlendMode(m_renderer, m_blend);
        }
    }

    // On the GPU everything is drawn through one texture: plain colour through a white one. Where
    // the GPU is emulated, each kind of drawing is a program compiled when it is first drawn, and
    // the first frame would wait for one more of them. Null on SDL's software renderer, which
    // fills plain colour faster than it samples a texture.
    SDL_Texture* White() {
        if (m_white || !m_accelerated) return m_white;
        m_white = MakeWhite();
        if (!m_white) {
            spdlog::info("No white texture on the {} renderer ({}); plain colour is drawn as such", m_name,
                         SDL_GetError());
            m_accelerated = false;
            return nullptr;
        }
        SDL_SetTextureBlendMode(m_white, m_blend);
        SDL_SetTextureScaleMode(m_white, SDL_ScaleModeLinear);
        return m_white;
    }

    // The white texture drawn replacing what is under it (no blending): for opaque plain colour over
    // all of an area. Made at the first frame that redraws only part of the window, so that the
    // first frame compiles no program more. Null where there is no white texture.
    SDL_Texture* OpaqueWhite() {
        if (m_opaqueWhite || !m_white || !m_shownWhole) return m_opaqueWhite;
        m_opaqueWhite = MakeWhite();
        if (!m_opaqueWhite || SDL_SetTextureBlendMode(m_opaqueWhite, SDL_BLENDMODE_NONE) != 0) {
            if (m_opaqueWhite) SDL_DestroyTexture(m_opaqueWhite);
            m_opaqueWhite = nullptr;
            return nullptr;
        }
        // Every sample of a white texture is white: the nearest texel is the cheapest to read.
        SDL_SetTextureScaleMode(m_opaqueWhite, SDL_ScaleModeNearest);
        return m_opaqueWhite;
    }

    // A small all-white texture, or null (and nothing kept) where the renderer makes none. Not a
    // power of two wide, as pages mostly are not: the same program samples both.
    SDL_Texture* MakeWhite() {
        constexpr int kSize = 3;
        SDL_Texture* white =
            SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kSize, kSize);
        const std::vector<uint8_t> texels(kSize * kSize * 4, 255);
        if (white && SDL_UpdateTexture(white, nullptr, texels.data(), kSize * 4) == 0) return white;
        if (white) SDL_DestroyTexture(white);
        return nullptr;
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
    bool m_accelerated = false; // plain colour goes through m_white
    SDL_Texture* m_white = nullptr;
    SDL_Texture* m_opaqueWhite = nullptr; // OpaqueWhite()
    SDL_BlendMode m_blend = SDL_BLENDMODE_BLEND;
    std::unordered_map<uint64_t, PageTexture> m_textures; // by page id (never reused)
    // One batch of the frame in output pixels (ToPixels): its vertices and drawable triangles are
    // ranges of m_vertices and m_indices.
    struct PixelBatch {
        const DrawBatch* source; // in the list being painted
        PixelRect clip;          // the canvas and the batch's own clip
        PixelRect bounds;        // around its triangles
        PixelRect covered;       // what it paints opaque (OpaqueRectangle), within its clip
        size_t firstVertex, vertexCount, firstIndex, indexCount;
    };
    std::vector<PixelBatch> m_pixelBatches; // scratch, the frame's
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
    std::vector<char> m_finite;      // scratch, one batch's
    std::vector<int> m_areaIndices;  // scratch, one batch's triangles within one area
    DrawList m_last;                 // what the window shows
    CanvasViewport m_shown;          // the output size it was drawn for
    SDL_Texture* m_target = nullptr; // the kept picture, where there is one
    int m_targetW = 0, m_targetH = 0;
    bool m_canTarget = true;
    std::vector<PixelRect> m_areas;  // what the frame draws again
    FlushFunction m_flush = nullptr; // set when the window has a single buffer
    bool m_direct = false;           // frames are drawn into it (m_target is for captures only)
    bool m_shownWhole = false;       // the window's buffer holds the whole last frame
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

namespace {

struct WindowAndRenderer {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool windowMade = false; // a window could be made, if no renderer in it
};

// A window with the given flags and SDL's renderer in it; nothing (logged) when either fails.
WindowAndRenderer MakeWindowAndRenderer(const RenderConfig& config, Uint32 flags) {
    SDL_Window* window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, config.width, config.height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | flags |
                                              (config.startHidden ? SDL_WINDOW_HIDDEN : 0));
    if (!window) {
        spdlog::info("No window with flags {:#x}: {}", flags, SDL_GetError());
        return {};
    }
    SDL_SetWindowMinimumSize(window, std::min(config.width, 135), std::min(config.height, 240));
    // Frames are paced by the window loop, not by the display's refresh: vsync is left off.
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer && config.allowUnacceleratedGpu)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        spdlog::info("No accelerated renderer in a window with flags {:#x}: {}", flags, SDL_GetError());
        SDL_DestroyWindow(window);
        return {nullptr, nullptr, true};
    }
    return {window, renderer, true};
}

} // namespace

std::unique_ptr<Renderer> CreateGpuWindowRenderer(const RenderConfig& config) {
    const Uint32 flags = FlagsForRenderer();
    WindowAndRenderer made;
    if (flags & SDL_WINDOW_OPENGL) {
        // A single buffer where the display has one (see GpuWindowRenderer); SDL's default of two
        // is put back for whatever SDL makes later.
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 0);
        made = MakeWindowAndRenderer(config, flags);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    }
    bool windowMade = made.windowMade;
    if (!made.renderer && flags) {
        made = MakeWindowAndRenderer(config, flags);
        windowMade = windowMade || made.windowMade;
    }
    // A video driver without the render driver's API (no OpenGL) makes the window without it.
    if (!made.renderer && !windowMade) {
        made = MakeWindowAndRenderer(config, 0);
        windowMade = windowMade || made.windowMade;
    }
    OpenGlWarmUp::Process().Finish(); // SDL has set OpenGL up for the window, or failed to
    if (!made.renderer) {
        if (windowMade)
            spdlog::warn("No accelerated renderer for the window: {}", SDL_GetError());
        else
            spdlog::error("No window: {}", SDL_GetError());
        return nullptr;
    }
    return std::make_unique<GpuWindowRenderer>(made.window, made.renderer);
}

} // namespace Engine
