/*
 * Maps between canvas units and output pixels. Fit picks one scale and the offsets of the canvas's
 * corner; the two point conversions are inverses built on them, and the rectangle conversions go
 * through CanvasToPixel before rounding and clamping to the output.
 */
#include "engine/render/CanvasViewport.h"

#include <algorithm>
#include <cmath>

namespace Engine {

CanvasViewport CanvasViewport::Fit(int outputWidth, int outputHeight) {
    CanvasViewport v;
    v.outputWidth = std::max(outputWidth, 0);
    v.outputHeight = std::max(outputHeight, 0);
    // The tighter side decides: a 1920 × 1080 output gives min(1.78, 0.5625) = 0.5625, so the
    // canvas is 607.5 pixels wide, offsetX is 656.25 and offsetY 0.
    v.scale = std::min(v.outputWidth / kCanvasWidth, v.outputHeight / kCanvasHeight);
    v.offsetX = (v.outputWidth - kCanvasWidth * v.scale) / 2;
    v.offsetY = (v.outputHeight - kCanvasHeight * v.scale) / 2;
    return v;
}

Vector2 CanvasViewport::CanvasToPixel(Vector2 canvas) const {
    return {offsetX + (canvas.x + kCanvasWidth / 2) * scale,
            offsetY + (kCanvasHeight / 2 - canvas.y) * scale};
}

Vector2 CanvasViewport::PixelToCanvas(Vector2 pixel) const {
    // An output without width or height has scale 0, which must not be divided by.
    if (scale <= 0) return {};
    return {(pixel.x - offsetX) / scale - kCanvasWidth / 2, kCanvasHeight / 2 - (pixel.y - offsetY) / scale};
}

PixelRect CanvasViewport::CanvasToPixelRect(const Rect& canvas) const {
    // Pixel i covers [i, i + 1); it is inside when its centre is, so edges round to the nearest
    // pixel boundary and two rectangles that share an edge share no pixel.
    Vector2 topLeft = CanvasToPixel({canvas.xMin(), canvas.yMax()});
    Vector2 bottomRight = CanvasToPixel({canvas.xMax(), canvas.yMin()});
    int x0 = static_cast<int>(std::lround(topLeft.x)), y0 = static_cast<int>(std::lround(topLeft.y));
    int x1 = static_cast<int>(std::lround(bottomRight.x)), y1 = static_cast<int>(std::lround(bottomRight.y));
    // Parts beyond the output are cut off; a rectangle wholly outside has both edges clamped to
    // the same value and comes out empty.
    x0 = std::clamp(x0, 0, outputWidth), x1 = std::clamp(x1, 0, outputWidth);
    y0 = std::clamp(y0, 0, outputHeight), y1 = std::clamp(y1, 0, outputHeight);
    return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

PixelRect CanvasViewport::canvasPixels() const {
    return CanvasToPixelRect(Rect(-kCanvasWidth / 2, -kCanvasHeight / 2, kCanvasWidth, kCanvasHeight));
}

} // namespace Engine
