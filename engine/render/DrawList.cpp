#include "engine/render/DrawList.h"

namespace Engine {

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

} // namespace Engine
