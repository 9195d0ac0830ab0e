#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

struct SDL_Surface;

namespace Engine {

class SpriteAtlas;

// Lets a unique_ptr own an SDL surface.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// One picture in memory, always SDL_PIXELFORMAT_RGBA32 with premultiplied colour (each channel
// already multiplied by the texel's alpha, as both drawing devices blend it): an atlas page or a
// lone image; every sprite of the page draws from it, and no device keeps a copy of its own in
// memory.
class SpritePage {
public:
    // Converts the surface to RGBA32 when it is in another format and premultiplies its colour
    // (in place: the surface is the page's from then on); null when it cannot.
    static std::shared_ptr<SpritePage> Create(std::string name, SurfacePtr surface);

    const std::string name;
    const uint64_t id; // unique within the process, never reused

    SDL_Surface* surface() const { return m_Surface.get(); }
    int width() const;
    int height() const;

    // Takes the surface as it is, already premultiplied RGBA32 (see Create), and draws a fresh id.
    SpritePage(std::string name, SurfacePtr surface);

private:
    SurfacePtr m_Surface;
};

// A rectangle of a page. The rectangle is in page pixels with the origin at the page's
// top-left corner. The pivot is normalised with (0, 0) at the sprite's bottom-left and
// (0.5, 0.5) at its centre; the border (x = left, y = bottom, z = right, w = top) is in
// pixels and marks the fixed edges of a sliced image.
class Sprite {
public:
    std::string name;
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    Vector4 border;
    std::shared_ptr<SpritePage> page; // keeps the pixels alive even after the atlas goes
    std::weak_ptr<SpriteAtlas> atlas; // empty for a lone picture

    Vector2 size() const { return rect.size(); }
    bool HasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }

    // A sprite covering a whole picture. Takes ownership of the surface (also on failure);
    // null when the surface is null or cannot be converted.
    static std::shared_ptr<Sprite> FromSurface(std::string name, SDL_Surface* surface);
};

} // namespace Engine
