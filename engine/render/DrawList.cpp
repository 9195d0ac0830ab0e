#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

namespace {

// Boxes of output pixels, one per triangle or batch that differs, grown from canvas corners; a
// corner that is not a number spoils them all.
struct PixelBoxes {
    struct Box {
        float x0, y0, x1, y1;
    };
    const CanvasViewport& viewport;
    std::vector<Box> boxes;
    bool everywhere = false;

    void AddCorners(const DrawBatch& b, const int* corners, int count) {
        Box box{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                -std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
        for (int k = 0; k < count; ++k) {
            const int i = corners ? corners[k] : k;
            if (i < 0 || static_cast<size_t>(i) >= b.vertices.size()) continue;
            Grow(box, b.vertices[static_cast<size_t>(i)].position);
        }
        if (box.x0 <= box.x1) boxes.push_back(box);
    }
    void AddBatch(const DrawBatch& b) {
        Box box{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                -std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
        for (const DrawVertex& v : b.vertices) Grow(box, v.position);
        if (box.x0 <= box.x1) boxes.push_back(box);
    }
    void AddTriangle(const DrawBatch& b, const int* corners) { AddCorners(b, corners, 3); }

private:
    void Grow(Box& box, Vector2 canvas) {
        Vector2 p = viewport.CanvasToPixel(canvas);
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            everywhere = true;
            return;
        }
        box.x0 = std::min(box.x0, p.x), box.y0 = std::min(box.y0, p.y);
        box.x1 = std::max(box.x1, p.x), box.y1 = std::max(box.y1, p.y);
    }
};

void CompareRuns(const std::vector<DrawBatch>& a, size_t aFrom, size_t aTo, const std::vector<DrawBatch>& b,
                 size_t bFrom, size_t bTo, PixelBoxes& boxes);

// Batches at the same place in both lists: the triangles that differ.
void CompareBatch(const std::vector<DrawBatch>& a, const std::vector<DrawBatch>& b, size_t i,
                  PixelBoxes& boxes) {
    const DrawBatch& n = a[i];
    const DrawBatch& o = b[i];
    if (n == o) return;
    if (n.page != o.page || n.clipped != o.clipped || n.clip != o.clip) {
        boxes.AddBatch(n);
        boxes.AddBatch(o);
        return;
    }
    if (n.indices != o.indices || n.vertices.size() != o.vertices.size()) {
        // Triangles came or went (a text that changed, a bar that filled): the ones alike
        // before and after them are left out.
        CompareRuns(a, i, i + 1, b, i, i + 1, boxes);
        return;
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
        boxes.AddTriangle(n, corners);
        boxes.AddTriangle(o, corners);
    }
}

// One triangle of a list with what it is drawn with.
struct TriangleRef {
    const DrawBatch* batch;
    size_t first; // its first index
};

bool SameTriangle(const TriangleRef& a, const TriangleRef& b) {
    const DrawBatch &x = *a.batch, &y = *b.batch;
    if (x.page != y.page || x.clipped != y.clipped || (x.clipped && x.clip != y.clip)) return false;
    for (int k = 0; k < 3; ++k) {
        const int i = x.indices[a.first + k], j = y.indices[b.first + k];
        const bool iIn = i >= 0 && static_cast<size_t>(i) < x.vertices.size();
        const bool jIn = j >= 0 && static_cast<size_t>(j) < y.vertices.size();
        if (iIn != jIn) return false;
        if (iIn && !(x.vertices[static_cast<size_t>(i)] == y.vertices[static_cast<size_t>(j)])) return false;
    }
    return true;
}

void Flatten(const std::vector<DrawBatch>& batches, size_t from, size_t to, std::vector<TriangleRef>& out) {
    for (size_t b = from; b < to; ++b)
        for (size_t t = 0; t + 3 <= batches[b].indices.size(); t += 3) out.push_back({&batches[b], t});
}

// Batches came or went, or triangles did, between `from` and `to` of both lists. The two runs
// of triangles are lined up, the same triangles in the same order, skipping over the few
// that came, went or changed: a pixel that none of those covers sees the same triangles drawn
// in the same order in both, so only they count.
void CompareRuns(const std::vector<DrawBatch>& a, size_t aFrom, size_t aTo, const std::vector<DrawBatch>& b,
                 size_t bFrom, size_t bTo, PixelBoxes& boxes) {
    constexpr size_t kLookAhead = 32; // triangles searched ahead to line the runs up again
    std::vector<TriangleRef> x, y;
    Flatten(a, aFrom, aTo, x);
    Flatten(b, bFrom, bTo, y);
    auto add = [&](const TriangleRef& t) { boxes.AddTriangle(*t.batch, t.batch->indices.data() + t.first); };
    size_t i = 0, j = 0;
    while (i < x.size() && j < y.size()) {
        if (SameTriangle(x[i], y[j])) {
            ++i, ++j;
            continue;
        }
        // The nearest place where they meet again: triangles that only one run has are skipped.
        size_t skipX = 0, skipY = 0;
        for (size_t k = 1; k <= kLookAhead && !skipX && !skipY; ++k) {
            if (i + k < x.size() && SameTriangle(x[i + k], y[j]))
                skipX = k;
            else if (j + k < y.size() && SameTriangle(x[i], y[j + k]))
                skipY = k;
        }
        if (skipX) {
            for (size_t k = 0; k < skipX; ++k) add(x[i + k]);
            i += skipX;
        } else if (skipY) {
            for (size_t k = 0; k < skipY; ++k) add(y[j + k]);
            j += skipY;
        } else { // one triangle that changed
            add(x[i++]);
            add(y[j++]);
        }
    }
    for (; i < x.size(); ++i) add(x[i]);
    for (; j < y.size(); ++j) add(y[j]);
}

PixelRect ToPixels(const PixelBoxes::Box& box, const PixelRect& whole) {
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

PixelRect Union(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Overlap(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

long long Area(const PixelRect& r) {
    return static_cast<long long>(r.w) * r.h;
}

// Many rectangles become few: the tiles of a coarse grid that any of them touches, as runs
// along each row of tiles, joined with the run below when they span the same tiles.
std::vector<PixelRect> Tiles(const std::vector<PixelRect>& rects, const PixelRect& whole) {
    constexpr int kTile = 16;
    const int cols = (whole.w + kTile - 1) / kTile, rows = (whole.h + kTile - 1) / kTile;
    std::vector<char> touched(static_cast<size_t>(cols) * rows, 0);
    for (const PixelRect& r : rects) {
        const int tx0 = r.x / kTile, tx1 = (r.x + r.w - 1) / kTile;
        for (int ty = r.y / kTile; ty <= (r.y + r.h - 1) / kTile; ++ty) {
            char* row = touched.data() + static_cast<size_t>(ty) * cols;
            std::fill(row + tx0, row + tx1 + 1, char(1));
        }
    }
    std::vector<PixelRect> out;
    std::vector<size_t> open; // runs of the row above, by index into out
    for (int ty = 0; ty < rows; ++ty) {
        std::vector<size_t> next;
        for (int tx = 0; tx < cols;) {
            if (!touched[static_cast<size_t>(ty) * cols + tx]) {
                ++tx;
                continue;
            }
            int end = tx;
            while (end < cols && touched[static_cast<size_t>(ty) * cols + end]) ++end;
            const int x0 = tx * kTile, x1 = std::min(end * kTile, whole.w);
            const int y0 = ty * kTile, y1 = std::min((ty + 1) * kTile, whole.h);
            bool joined = false;
            for (size_t k : open)
                if (out[k].x == x0 && out[k].w == x1 - x0 && out[k].y + out[k].h == y0) {
                    out[k].h = y1 - out[k].y;
                    next.push_back(k);
                    joined = true;
                    break;
                }
            if (!joined) {
                next.push_back(out.size());
                out.push_back({x0, y0, x1 - x0, y1 - y0});
            }
            tx = end;
        }
        open = std::move(next);
    }
    return out;
}

// Joins rectangles until none overlap and there are at most `most`, each time the two whose
// union adds the fewest pixels. Rectangles close enough that joining them costs less than a
// rectangle's own overhead are joined too.
std::vector<PixelRect> Merge(std::vector<PixelRect> rects, int most, const PixelRect& whole) {
    constexpr long long kSlack = 32 * 32; // pixels a separate rectangle is worth
    // Joining many rectangles pair by pair costs more than it saves: they go onto a grid first.
    if (rects.size() > 24) rects = Tiles(rects, whole);
    const size_t n = rects.size();
    std::vector<char> alive(n, 1);
    auto cost = [&](size_t i, size_t j) {
        long long c = Area(Union(rects[i], rects[j])) - Area(rects[i]) - Area(rects[j]);
        return Overlap(rects[i], rects[j]) ? std::min(c, 0LL) : c;
    };
    // For each rectangle, its cheapest join with one after it (the first of those that cost
    // the same): a join then changes the costs of few pairs, not of all.
    constexpr long long kNone = std::numeric_limits<long long>::max();
    std::vector<long long> bestCost(n, kNone);
    std::vector<size_t> bestWith(n, n);
    auto refresh = [&](size_t i) {
        bestCost[i] = kNone, bestWith[i] = n;
        for (size_t j = i + 1; j < n; ++j)
            if (alive[j])
                if (long long c = cost(i, j); c < bestCost[i]) bestCost[i] = c, bestWith[i] = j;
    };
    for (size_t i = 0; i < n; ++i) refresh(i);
    for (size_t left = n; left >= 2; --left) {
        size_t bi = n;
        for (size_t i = 0; i < n; ++i)
            if (alive[i] && bestWith[i] < n && (bi == n || bestCost[i] < bestCost[bi])) bi = i;
        const size_t bj = bestWith[bi];
        const bool mustJoin = static_cast<int>(left) > most;
        if (!mustJoin && bestCost[bi] > kSlack && !Overlap(rects[bi], rects[bj])) break;
        rects[bi] = Union(rects[bi], rects[bj]);
        alive[bj] = 0;
        for (size_t i = 0; i < bj; ++i) {
            if (!alive[i] || i == bi) continue;
            if (bestWith[i] == bi || bestWith[i] == bj) {
                refresh(i);
            } else if (i < bi) {
                const long long c = cost(i, bi);
                if (c < bestCost[i] || (c == bestCost[i] && bi < bestWith[i]))
                    bestCost[i] = c, bestWith[i] = bi;
            }
        }
        refresh(bi);
    }
    std::vector<PixelRect> out;
    for (size_t i = 0; i < n; ++i)
        if (alive[i]) out.push_back(rects[i]);
    return out;
}

} // namespace

void DrawList::Clear() {
    // A frame's list is much like the last one's: its batches keep their storage for it, taken
    // again in the same order.
    for (auto it = m_batches.rbegin(); it != m_batches.rend(); ++it) {
        it->page.reset();
        it->vertices.clear();
        it->indices.clear();
        m_spare.push_back(std::move(*it));
    }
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
    if (!m_spare.empty()) {
        b = std::move(m_spare.back());
        m_spare.pop_back();
    }
    b.page = page;
    b.clipped = clipped;
    b.clip = clip;
    m_batches.push_back(std::move(b));
    return m_batches.back();
}

void DrawList::AddTriangles(const std::shared_ptr<SpritePage>& page, const DrawVertex* vertices,
                            int vertexCount, const int* indices, int indexCount) {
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

std::vector<PixelRect> ChangedAreas(const DrawList& now, const DrawList& before,
                                    const CanvasViewport& viewport, int maxAreas) {
    const PixelRect whole{0, 0, viewport.outputWidth, viewport.outputHeight};
    const auto& a = now.batches();
    const auto& b = before.batches();
    PixelBoxes boxes{viewport, {}};
    if (a.size() == b.size()) {
        for (size_t i = 0; i < a.size(); ++i) CompareBatch(a, b, i, boxes);
    } else {
        // The batches alike at the start and at the end, then the run between.
        size_t head = 0;
        while (head < a.size() && head < b.size() && a[head] == b[head]) ++head;
        size_t tail = 0;
        while (tail < a.size() - head && tail < b.size() - head &&
               a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
            ++tail;
        CompareRuns(a, head, a.size() - tail, b, head, b.size() - tail, boxes);
    }
    if (boxes.everywhere) return whole.empty() ? std::vector<PixelRect>{} : std::vector<PixelRect>{whole};
    std::vector<PixelRect> rects;
    for (const auto& box : boxes.boxes)
        if (PixelRect r = ToPixels(box, whole); !r.empty()) rects.push_back(r);
    if (rects.empty()) return {};
    return Merge(std::move(rects), std::max(maxAreas, 1), whole);
}

PixelRect ChangedPixels(const DrawList& now, const DrawList& before, const CanvasViewport& viewport) {
    const std::vector<PixelRect> areas = ChangedAreas(now, before, viewport);
    if (areas.empty()) return {};
    PixelRect all = areas.front();
    for (const PixelRect& r : areas) all = Union(all, r);
    return all;
}

} // namespace Engine
