#pragma once
#include "engine/render/CanvasViewport.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class DrawList;

// Draws a draw list into a picture in memory: for headless runs and their screenshots, and for
// a window without an accelerated renderer or with `--renderer software`. Everything after the
// canvas-to-pixel mapping is integer arithmetic (corners snapped to 1/16 pixel, colours in
// 8 bits), so the same list gives the same bytes on every run and from every compiler.
//
// What it draws: triangles with a tint per corner, optionally textured from their batch's
// page (bilinear, clamped to the texture rectangle of the quad or triangle; quads drawn at one
// texel per pixel sample the nearest texel and stay crisp), blended source-over with
// premultiplied colour, clipped to the batch's clip rectangle and the canvas. A pixel is
// covered when its centre is inside, ties going to top and left edges, so triangles that
// share an edge share no pixel. Axis-aligned quads of one colour take a faster path with the
// same coverage and sampling, and a texture rectangle of one texel value is filled as that
// colour. A frame is cut into bands of rows drawn on several threads; every pixel sees the
// same operations in the same order however it is cut, except that a band wholly under an
// opaque quad starts at that quad (what is under it cannot show).
class SoftwareRasterizer {
public:
    // Rows are shared out over `threads` threads (the drawing one among them); 0 takes one per
    // core the process may run on, up to 8.
    SoftwareRasterizer(int width, int height, int threads = 0);
    ~SoftwareRasterizer();
    SoftwareRasterizer(const SoftwareRasterizer&) = delete;
    SoftwareRasterizer& operator=(const SoftwareRasterizer&) = delete;

    // Clears the whole picture to opaque black (the bars), then draws the list.
    void Draw(const DrawList& list, const CanvasViewport& viewport);
    // The same, for the pixels of `area` only: they come out as Draw would make them, and the
    // rest of the picture keeps what it holds. Redrawing what changed since the last frame
    // this way gives the picture a whole Draw would.
    void DrawArea(const DrawList& list, const CanvasViewport& viewport, PixelRect area);
    // DrawArea for several areas at once (the list is prepared once).
    void DrawAreas(const DrawList& list, const CanvasViewport& viewport, const std::vector<PixelRect>& areas);

    int width() const { return m_width; }
    int height() const { return m_height; }
    // Row by row, top row first; each pixel in RGBA32 byte order (r, g, b, a in memory).
    const std::vector<uint32_t>& pixels() const { return m_pixels; }
    int threads() const;

    // Whether the hottest rows are drawn four pixels at a time (where the processor has the
    // instructions for it, asked at run time). The bytes are the same either way; tests turn it
    // off to compare. Set it while no rasteriser draws.
    static bool WideRows();
    static void SetWideRows(bool on); // stays off where the processor cannot

private:
    struct State; // the page cache and the frame being drawn

    int m_width;
    int m_height;
    std::vector<uint32_t> m_pixels;
    std::unique_ptr<State> m_state;
};

} // namespace Engine
