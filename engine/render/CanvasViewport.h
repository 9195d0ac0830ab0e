#pragma once
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace Engine {

// A rectangle of whole output pixels, y down from the top-left corner.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    bool operator==(const PixelRect&) const = default;
};

// Where the canvas (1080 × 1920 units, origin at its centre, y up) sits in an output of
// some pixel size: scaled to fit whole and centred, with bars on the two spare sides.
struct CanvasViewport {
    static constexpr float kCanvasWidth = 1080;
    static constexpr float kCanvasHeight = 1920;

    int outputWidth = 0;
    int outputHeight = 0;
    float scale = 0;   // output pixels per canvas unit
    float offsetX = 0; // the canvas's top-left corner in output pixels
    float offsetY = 0;

    static CanvasViewport Fit(int outputWidth, int outputHeight);

    Vector2 CanvasToPixel(Vector2 canvas) const;
    Vector2 PixelToCanvas(Vector2 pixel) const;
    // The pixels whose centres lie inside a canvas rectangle.
    PixelRect CanvasToPixelRect(const Rect& canvas) const;
    // The whole canvas in pixels (the output without its bars).
    PixelRect canvasPixels() const;
};

} // namespace Engine
