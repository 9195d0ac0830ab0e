#pragma once
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/render/CanvasViewport.h"

#include <memory>
#include <vector>

namespace Engine {

class SpritePage;

// One corner of a triangle, in canvas units (origin at the canvas centre, y up), with
// normalised texture coordinates (origin at the page's top-left) and a tint.
struct DrawVertex {
    Vector2 position;
    Vector2 uv;
    Color color;

    bool operator==(const DrawVertex&) const = default;
};

// Triangles that share a texture and a clip rectangle.
struct DrawBatch {
    std::shared_ptr<SpritePage> page; // null draws plain colour
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;
    bool clipped = false;
    Rect clip; // canvas units, when clipped

    // Same page (pages do not change once made), same triangles, same clip.
    bool operator==(const DrawBatch&) const = default;
};

// What one frame draws, in order. Consecutive triangles with the same texture and clip
// join one batch.
class DrawList {
public:
    void Clear();
    void AddTriangles(const std::shared_ptr<SpritePage>& page, const DrawVertex* vertices, int vertexCount,
                      const int* indices, int indexCount);
    // A quad from four corners (bottom-left, top-left, top-right, bottom-right) and the
    // texture rectangle (u0, v0 top-left … u1, v1 bottom-right).
    void AddQuad(const std::shared_ptr<SpritePage>& page, const Vector2 corners[4], float u0, float v0,
                 float u1, float v1, Color color);
    // Clips nest: the new clip is intersected with the current one.
    void PushClip(const Rect& canvasRect);
    void PopClip();

    const std::vector<DrawBatch>& batches() const { return m_batches; }
    size_t triangleCount() const;

    // Two lists that draw the same picture, batch by batch: a frame equal to the last one
    // shown need not be drawn again.
    bool operator==(const DrawList& other) const { return m_batches == other.m_batches; }

private:
    DrawBatch& BatchFor(const std::shared_ptr<SpritePage>& page);
    std::vector<DrawBatch> m_batches;
    std::vector<DrawBatch> m_spare; // cleared batches, their storage kept for the next frame
    std::vector<Rect> m_clips;
};

// The output pixels that `now` may draw differently from `before` under one viewport, as at
// most `maxAreas` rectangles that do not overlap: around every triangle that differs, in both
// lists. Triangles are matched batch by batch where the lists have the same batches (a batch
// whose texture, clip or triangles changed counts whole); where batches came or went (a
// particle appearing splits a batch), the triangles before and after the change that are the
// same in both lists are left out, and the rest counts. Empty when the two draw the same
// picture.
std::vector<PixelRect> ChangedAreas(const DrawList& now, const DrawList& before,
                                    const CanvasViewport& viewport, int maxAreas = 8);
// The box around all of ChangedAreas; empty when the two draw the same picture.
PixelRect ChangedPixels(const DrawList& now, const DrawList& before, const CanvasViewport& viewport);

} // namespace Engine
