#pragma once
// What the drawing tests share: a comparable colour, small pages and a quad over a rectangle.
#include "engine/assets/Sprite.h"
#include "engine/math/Rect.h"
#include "engine/render/DrawList.h"

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include <SDL.h>

namespace RenderTest {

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

} // namespace RenderTest
