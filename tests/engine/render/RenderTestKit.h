#pragma once
// What the drawing tests share: a comparable colour, small pages and a quad over a rectangle.
#include "engine/assets/Sprite.h"
#include "engine/math/Rect.h"
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>

#include <SDL.h>

#if defined(__SANITIZE_ADDRESS__)
#define PLINTOR_RENDER_TEST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLINTOR_RENDER_TEST_SANITIZED 1
#endif
#endif
#ifdef PLINTOR_RENDER_TEST_SANITIZED
#include <sanitizer/lsan_interface.h>
#endif

namespace RenderTest {

// The system's OpenGL libraries leave allocations behind when SDL unloads them, which the
// sanitizer build's leak check would report as the test program's own: what is allocated while
// this lives is not checked for leaks (on this thread). Nothing elsewhere.
struct SystemOpenGlAllocations {
#ifdef PLINTOR_RENDER_TEST_SANITIZED
    SystemOpenGlAllocations() {
        __lsan_disable();
    }
    ~SystemOpenGlAllocations() {
        __lsan_enable();
    }
#endif
    SystemOpenGlAllocations(const SystemOpenGlAllocations&) = delete;
    SystemOpenGlAllocations& operator=(const SystemOpenGlAllocations&) = delete;
#ifndef PLINTOR_RENDER_TEST_SANITIZED
    SystemOpenGlAllocations() = default;
#endif
};

struct Rgba {
    int r, g, b, a;
    bool operator==(const Rgba&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    return os << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

inline bool Near(Rgba a, Rgba b, int tolerance = 2) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

// A w × h RGBA32 page whose texel (x, y) is texel(x, y), row 0 at the top.
inline std::shared_ptr<Engine::SpritePage> PageOf(int w, int h, const std::function<Rgba(int, int)>& texel,
                                                  std::string name = "test") {
    Engine::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgba c = texel(x, y);
            uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = static_cast<uint8_t>(c.r), p[1] = static_cast<uint8_t>(c.g);
            p[2] = static_cast<uint8_t>(c.b), p[3] = static_cast<uint8_t>(c.a);
        }
    return Engine::SpritePage::Create(std::move(name), std::move(s));
}

// 8 × 8 texels in four quarters: red, green on top; blue, white below.
inline std::shared_ptr<Engine::SpritePage> Checker() {
    const Rgba quarters[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    return PageOf(
        8, 8, [&](int x, int y) { return quarters[(y / 4) * 2 + x / 4]; }, "checker");
}

// The whole page over the rectangle `r`, tinted `c`.
inline void Quad(Engine::DrawList& list, const std::shared_ptr<Engine::SpritePage>& page, Engine::Rect r,
                 Engine::Color c) {
    Engine::Vector2 corners[4] = {
        {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    list.AddQuad(page, corners, 0, 0, 1, 1, c);
}

// How far two pictures are apart. SDL's software renderer samples the nearest texel where the
// rasteriser filters, and may put an edge one pixel over, so a pixel counts as matched when the
// other picture has a close colour at it or next to it; a missing sprite, a wrong tint, clip or
// blend leaves whole areas unmatched.
struct Difference {
    double unmatched = 0; // share of pixels with no close colour in the other picture around them
    double mean = 0;      // mean absolute difference per channel at the same pixel, 0..255
    int colours = 0;      // distinct colours of the first picture (a blank frame has one)
};
constexpr int kClose = 40;

inline const uint8_t* PixelOf(SDL_Surface* s, int x, int y) {
    return static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
}

inline int Distance(const uint8_t* p, const uint8_t* q) {
    return std::max({std::abs(p[0] - q[0]), std::abs(p[1] - q[1]), std::abs(p[2] - q[2])});
}

// Pixels of `a` with no close colour of `b` at or around them.
inline long long Unmatched(SDL_Surface* a, SDL_Surface* b) {
    long long n = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    near = nx >= 0 && ny >= 0 && nx < b->w && ny < b->h &&
                           Distance(PixelOf(a, x, y), PixelOf(b, nx, ny)) <= kClose;
                }
            if (!near) ++n;
        }
    return n;
}

inline Difference Compare(SDL_Surface* a, SDL_Surface* b) {
    Difference d;
    long long sum = 0;
    std::set<uint32_t> colours;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            const uint8_t *pa = PixelOf(a, x, y), *pb = PixelOf(b, x, y);
            for (int c = 0; c < 3; ++c) sum += std::abs(pa[c] - pb[c]);
            if (colours.size() < 1000) colours.insert(pa[0] | pa[1] << 8 | pa[2] << 16);
        }
    const double pixels = static_cast<double>(a->w) * a->h;
    d.mean = static_cast<double>(sum) / (pixels * 3);
    d.unmatched = static_cast<double>(Unmatched(a, b) + Unmatched(b, a)) / (2 * pixels);
    d.colours = static_cast<int>(colours.size());
    return d;
}

} // namespace RenderTest
