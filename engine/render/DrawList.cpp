#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

namespace {

// A box of output pixels grown corner by corner; a corner that is not a number spoils it.
struct PixelBox {
    const CanvasViewport& viewport;
    float x0 = std::numeric_limits<float>::infinity(), y0 = x0;
    float x1 = -x0, y1 = -x0;
    bool everywhere = false;

    void Add(Vector2 canvas) {
        Vector2 p = viewport.CanvasToPixel(canvas);
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            everywhere = true;
            return;
        }
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    void AddBatch(const DrawBatch& b) {
        for (const DrawVertex& v : b.vertices) Add(v.position);
    }
    void AddTriangle(const DrawBatch& b, const int* corners) {
        for (int k = 0; k < 3; ++k)
            if (corners[k] >= 0 && static_cast<size_t>(corners[k]) < b.vertices.size())
                Add(b.vertices[static_cast<size_t>(corners[k])].position);
    }
};

} // namespace

void DrawList::Clear() {
    m_batches.clear();
    m_clips.clear();
}

DrawBatch& DrawList::BatchFor(const std::shared_ptr<SpritePage>& page) {
    bool clipped = !m_clips.empty();
    Rect clip = clipped ? m_clips.back() : Rect{};
    if (!m_batches.empty()) {
        DrawBatch& last = m_batches.back();
        if (last.page == page && last.clipped == clipped && (!clipped || last.clip == clip)) return last;
    }
    DrawBatch b;
    b.page = page;
    b.clipped = clipped;
    b.clip = clip;
    m_batches.push_back(std::move(b));
    return m_batches.back();
}

void DrawList::AddTriangles(const std::shared_ptr<SpritePage>& page, const DrawVertex* vertices, int vertexCount,
                            const int* indices, int indexCount) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    DrawBatch& b = BatchFor(page);
    int base = static_cast<int>(b.vertices.size());
    b.vertices.insert(b.vertices.end(), vertices, vertices + vertexCount);
    for (int i = 0; i < indexCount; ++i) b.indices.push_back(base + indices[i]);
}

void DrawList::AddQuad(const std::shared_ptr<SpritePage>& page, const Vector2 corners[4], float u0, float v0,
                       float u1, float v1, Color color) {
    DrawVertex v[4] = {{corners[0], {u0, v1}, color},
                       {corners[1], {u0, v0}, color},
                       {corners[2], {u1, v0}, color},
                       {corners[3], {u1, v1}, color}};
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    AddTriangles(page, v, 4, idx, 6);
}

void DrawList::PushClip(const Rect& canvasRect) {
    m_clips.push_back(m_clips.empty() ? canvasRect : m_clips.back().Intersect(canvasRect));
}

void DrawList::PopClip() {
    if (!m_clips.empty()) m_clips.pop_back();
}

size_t DrawList::triangleCount() const {
    size_t n = 0;
    for (auto& b : m_batches) n += b.indices.size() / 3;
    return n;
}

PixelRect ChangedPixels(const DrawList& now, const DrawList& before, const CanvasViewport& viewport) {
    const PixelRect whole{0, 0, viewport.outputWidth, viewport.outputHeight};
    const auto& a = now.batches();
    const auto& b = before.batches();
    if (a.size() != b.size()) return whole;
    PixelBox box{viewport};
    for (size_t i = 0; i < a.size(); ++i) {
        const DrawBatch& n = a[i];
        const DrawBatch& o = b[i];
        if (n == o) continue;
        if (n.page != o.page || n.clipped != o.clipped || n.clip != o.clip || n.indices != o.indices ||
            n.vertices.size() != o.vertices.size()) {
            box.AddBatch(n);
            box.AddBatch(o);
            continue;
        }
        // The same triangles: only those with a corner moved or recoloured are drawn differently.
        const size_t count = n.vertices.size();
        auto same = [&](int k) {
            return k < 0 || static_cast<size_t>(k) >= count ||
                   n.vertices[static_cast<size_t>(k)] == o.vertices[static_cast<size_t>(k)];
        };
        for (size_t t = 0; t + 3 <= n.indices.size(); t += 3) {
            const int* corners = n.indices.data() + t;
            if (same(corners[0]) && same(corners[1]) && same(corners[2])) continue;
            box.AddTriangle(n, corners);
            box.AddTriangle(o, corners);
        }
    }
    if (box.everywhere) return whole;
    if (box.x0 > box.x1) return {};
    // A pixel is drawn only when its centre lies inside a triangle; one pixel more on every side
    // leaves room for the snapping of corners.
    auto clampTo = [](float v, int hi) {
        return static_cast<int>(std::clamp(v, 0.f, static_cast<float>(hi)));
    };
    const int x0 = clampTo(std::floor(box.x0) - 1, whole.w), x1 = clampTo(std::ceil(box.x1) + 1, whole.w);
    const int y0 = clampTo(std::floor(box.y0) - 1, whole.h), y1 = clampTo(std::ceil(box.y1) + 1, whole.h);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace Engine
