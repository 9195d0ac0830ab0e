#include "engine/render/DrawList.h"

#include "engine/assets/Sprite.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <mutex>
#include <unordered_map>

#include <SDL.h>

namespace Engine {

namespace {

// Which cells of a page's texels are clear: every texel in the cell and in the ring of one texel
// around it wholly transparent (pages are premultiplied: all four bytes 0). A sample whose point
// lies in a clear cell reads only clear texels, filtered or not, so a quad draws nothing there and
// a pixel of it that moved from one clear cell to another is not changed by it. Cells are looked
// at when first asked about and kept while the page lives.
class ClearCells {
public:
    static constexpr int kCell = 8; // texels a side

    explicit ClearCells(const std::shared_ptr<SpritePage>& page)
        : m_page(page), m_surface(page->surface()), m_cols((page->width() + kCell - 1) / kCell),
          m_rows((page->height() + kCell - 1) / kCell),
          m_state(static_cast<size_t>(m_cols) * m_rows, kUnknown) {}

    bool expired() const { return m_page.expired(); }
    int cols() const { return m_cols; }
    int rows() const { return m_rows; }

    // Cells outside the page are those at its edge: a sample beyond the edge reads the edge's texels.
    bool Clear(int cx, int cy) {
        cx = std::clamp(cx, 0, m_cols - 1), cy = std::clamp(cy, 0, m_rows - 1);
        uint8_t& state = m_state[static_cast<size_t>(cy) * m_cols + cx];
        if (state == kUnknown) state = Look(cx, cy) ? kClear : kUsed;
        return state == kClear;
    }

    // For the cells [cx0, cx1] × [cy0, cy1], row by row: the first and the last cell that is not
    // clear (first > last where all are). Kept for each rectangle asked about, which is a sprite's
    // texels, drawn again at each step of its move.
    const std::vector<std::pair<int, int>>& Spans(int cx0, int cx1, int cy0, int cy1) {
        // A bar filling up asks about a new rectangle every frame: the kept ones are few.
        if (m_spans.size() >= 256) m_spans.clear();
        auto [it, added] = m_spans.try_emplace({cx0, cx1, cy0, cy1});
        if (!added) return it->second;
        for (int cy = cy0; cy <= cy1; ++cy) {
            int from = cx0;
            while (from <= cx1 && Clear(from, cy)) ++from;
            int to = cx1;
            while (to >= from && Clear(to, cy)) --to;
            it->second.push_back({from, to});
        }
        return it->second;
    }

private:
    static constexpr uint8_t kUnknown = 0, kClear = 1, kUsed = 2;

    bool Look(int cx, int cy) const {
        const int x0 = std::max(cx * kCell - 1, 0), x1 = std::min((cx + 1) * kCell + 1, m_surface->w);
        const int y0 = std::max(cy * kCell - 1, 0), y1 = std::min((cy + 1) * kCell + 1, m_surface->h);
        for (int y = y0; y < y1; ++y) {
            const auto* row = static_cast<const uint32_t*>(m_surface->pixels) +
                              static_cast<size_t>(y) * m_surface->pitch / 4;
            for (int x = x0; x < x1; ++x)
                if (row[x]) return false;
        }
        return true;
    }

    std::weak_ptr<SpritePage> m_page;
    SDL_Surface* m_surface; // the page's, alive while it is
    int m_cols, m_rows;
    std::vector<uint8_t> m_state;
    std::map<std::array<int, 4>, std::vector<std::pair<int, int>>> m_spans;
};

// The clear cells of the pages drawn lately, by page id (ids are never reused).
class ClearCellsOfPages {
public:
    // Locked while the caller looks, as lists may be compared on more than one thread.
    std::unique_lock<std::mutex> Lock() { return std::unique_lock<std::mutex>(m_mutex); }

    // Null for a page without 32-bit pixels to look at.
    ClearCells* For(const std::shared_ptr<SpritePage>& page) {
        if (++m_calls % 256 == 0)
            std::erase_if(m_cells, [](const auto& entry) { return entry.second.expired(); });
        auto it = m_cells.find(page->id);
        if (it != m_cells.end()) return &it->second;
        const SDL_Surface* surface = page->surface();
        if (!surface || !surface->pixels || surface->w <= 0 || surface->h <= 0 ||
            surface->format->BytesPerPixel != 4 || surface->pitch % 4 != 0)
            return nullptr;
        return &m_cells.try_emplace(page->id, page).first->second;
    }

private:
    std::mutex m_mutex;
    std::unordered_map<uint64_t, ClearCells> m_cells;
    unsigned m_calls = 0;
};

ClearCellsOfPages& PagesCells() {
    static ClearCellsOfPages cells;
    return cells;
}

// Pixels a separate rectangle is worth: two that leave out fewer than this between them are
// drawn as one.
constexpr long long kSlack = 32 * 32;
constexpr double kBoxSlack = kSlack;

// Boxes of output pixels, one per triangle or batch that differs, grown from canvas corners; a
// corner that is not a number spoils them all.
struct PixelBoxes {
    struct Box {
        float x0, y0, x1, y1;
    };
    const CanvasViewport& viewport;
    std::vector<Box> boxes;
    bool everywhere = false;
    size_t lastVisible = 0; // boxes the last textured triangle added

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
    void AddTriangle(const DrawBatch& b, const int* corners) {
        if (!b.page || !AddVisible(b, corners)) AddCorners(b, corners, 3);
    }

private:
    // A textured triangle whose texels run along the pixel axes (half of an upright quad, as
    // sprites and texts are drawn): boxes around the parts of it whose texels are not clear, in
    // place of its whole box. False, and nothing added, where it is not such a triangle.
    bool AddVisible(const DrawBatch& b, const int* corners) {
        Vector2 p[3], t[3];
        for (int k = 0; k < 3; ++k) {
            const int i = corners[k];
            if (i < 0 || static_cast<size_t>(i) >= b.vertices.size()) return false;
            const DrawVertex& v = b.vertices[static_cast<size_t>(i)];
            p[k] = viewport.CanvasToPixel(v.position);
            if (!std::isfinite(p[k].x) || !std::isfinite(p[k].y)) return false;
            t[k] = {v.uv.x * static_cast<float>(b.page->width()),
                    v.uv.y * static_cast<float>(b.page->height())};
        }
        // Two columns and two rows of corners, each column with one u and each row with one v.
        Axis ax, ay;
        for (int k = 0; k < 3; ++k)
            if (!ax.Add(p[k].x, t[k].x) || !ay.Add(p[k].y, t[k].y)) return false;
        if (ax.count != 2 || ay.count != 2) return false;

        auto lock = PagesCells().Lock();
        ClearCells* cells = PagesCells().For(b.page);
        if (!cells) return false;
        constexpr int kCell = ClearCells::kCell;
        const float px0 = std::min(ax.pixel[0], ax.pixel[1]), px1 = std::max(ax.pixel[0], ax.pixel[1]);
        const float py0 = std::min(ay.pixel[0], ay.pixel[1]), py1 = std::max(ay.pixel[0], ay.pixel[1]);
        const int cx0 = CellOf(std::min(ax.texel[0], ax.texel[1])),
                  cx1 = CellOf(std::max(ax.texel[0], ax.texel[1]));
        const int cy0 = CellOf(std::min(ay.texel[0], ay.texel[1])),
                  cy1 = CellOf(std::max(ay.texel[0], ay.texel[1]));
        if (cx1 - cx0 > 4096 || cy1 - cy0 > 4096) return false; // texels repeated far past the page
        // Row by row of cells, the span from the first cell that is not clear to the last; rows
        // go together into a box while that leaves out few pixels. A texel of margin all round
        // for where the samples' points are rounded.
        const size_t first = boxes.size();
        Box band{};
        double bandPixels = 0; // what its rows cover
        bool inBand = false;
        auto area = [](const Box& b) { return static_cast<double>(b.x1 - b.x0) * (b.y1 - b.y0); };
        const std::vector<std::pair<int, int>>& spans = cells->Spans(cx0, cx1, cy0, cy1);
        for (int cy = cy0; cy <= cy1; ++cy) {
            const auto [from, to] = spans[static_cast<size_t>(cy - cy0)];
            if (from > to) {
                if (inBand) boxes.push_back(band);
                inBand = false;
                continue;
            }
            const auto [x0, x1] = ax.PixelsOf(from * kCell - 1.f, (to + 1) * kCell + 1.f, px0, px1);
            const auto [y0, y1] = ay.PixelsOf(cy * kCell - 1.f, (cy + 1) * kCell + 1.f, py0, py1);
            if (x0 > x1 || y0 > y1) continue;
            const Box row{x0, y0, x1, y1};
            if (inBand) {
                const Box joined{std::min(band.x0, x0), std::min(band.y0, y0), std::max(band.x1, x1),
                                 std::max(band.y1, y1)};
                if (area(joined) - bandPixels - area(row) <= kBoxSlack) {
                    band = joined;
                    bandPixels += area(row);
                    continue;
                }
                boxes.push_back(band);
            }
            band = row;
            bandPixels = area(row);
            inBand = true;
        }
        if (inBand) boxes.push_back(band);
        // The second half of a quad gives the boxes the first gave.
        const size_t added = boxes.size() - first;
        if (added > 0 && added == lastVisible && first >= added &&
            std::equal(boxes.begin() + static_cast<long>(first), boxes.end(),
                       boxes.begin() + static_cast<long>(first - added), [](const Box& a, const Box& b) {
                           return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1;
                       }))
            boxes.resize(first);
        else
            lastVisible = added;
        return true;
    }

    static int CellOf(float texel) {
        return static_cast<int>(std::floor(std::clamp(texel, -1e7f, 1e7f) / ClearCells::kCell));
    }

    // The corners along one pixel axis: at most two places, each with the one texel coordinate the
    // corners there have.
    struct Axis {
        float pixel[2], texel[2];
        int count = 0;

        bool Add(float p, float t) {
            for (int i = 0; i < count; ++i)
                if (pixel[i] == p) return texel[i] == t;
            if (count == 2) return false;
            pixel[count] = p, texel[count] = t;
            ++count;
            return true;
        }
        // The pixels, within [lo, hi], whose texel coordinate falls in [t0, t1].
        std::pair<float, float> PixelsOf(float t0, float t1, float lo, float hi) const {
            if (texel[0] == texel[1])
                return texel[0] >= t0 && texel[0] <= t1 ? std::pair{lo, hi} : std::pair{hi, lo};
            const float perTexel = (pixel[1] - pixel[0]) / (texel[1] - texel[0]);
            float a = pixel[0] + (t0 - texel[0]) * perTexel, b = pixel[0] + (t1 - texel[0]) * perTexel;
            if (a > b) std::swap(a, b);
            return {std::max(a, lo), std::min(b, hi)};
        }
    };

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

// `r` less what `cut` covers: up to four rectangles, the rows above and below `cut` whole and
// the parts beside it.
int Without(const PixelRect& r, const PixelRect& cut, PixelRect out[4]) {
    int n = 0;
    const int top = std::max(r.y, cut.y), bottom = std::min(r.y + r.h, cut.y + cut.h);
    if (cut.y > r.y) out[n++] = {r.x, r.y, r.w, cut.y - r.y};
    if (cut.y + cut.h < r.y + r.h) out[n++] = {r.x, cut.y + cut.h, r.w, r.y + r.h - cut.y - cut.h};
    if (cut.x > r.x) out[n++] = {r.x, top, cut.x - r.x, bottom - top};
    if (cut.x + cut.w < r.x + r.w) out[n++] = {cut.x + cut.w, top, r.x + r.w - cut.x - cut.w, bottom - top};
    return n;
}

// Joins rectangles until none overlap and there are at most `most`, each time the two whose
// union adds the fewest pixels. Rectangles close enough that joining them costs less than a
// rectangle's own overhead are joined too. Two that overlap but whose union would add many
// pixels (two clouds across each other) are not joined while there is room: one of them gives
// up what the other covers.
std::vector<PixelRect> Merge(std::vector<PixelRect> rects, int most, const PixelRect& whole) {
    // Joining many rectangles pair by pair costs more than it saves: they go onto a grid first.
    if (rects.size() > 24) rects = Tiles(rects, whole);
    constexpr int kMostCuts = 8; // cutting is given up after that many, so that joining ends it
    int cuts = 0;
    size_t n = rects.size();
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
    for (size_t left = n; left >= 2;) {
        size_t bi = n;
        for (size_t i = 0; i < n; ++i)
            if (alive[i] && bestWith[i] < n && (bi == n || bestCost[i] < bestCost[bi])) bi = i;
        if (bi == n) break;
        const size_t bj = bestWith[bi];
        const bool overlap = Overlap(rects[bi], rects[bj]);
        const bool mustJoin = static_cast<int>(left) > most;
        if (!mustJoin && bestCost[bi] > kSlack && !overlap) break;
        if (overlap && !mustJoin && cuts < kMostCuts &&
            Area(Union(rects[bi], rects[bj])) - Area(rects[bi]) - Area(rects[bj]) > kSlack) {
            // The one that leaves the fewer pieces (else the smaller) gives up the overlap.
            PixelRect ofI[4], ofJ[4];
            const int pi = Without(rects[bi], rects[bj], ofI), pj = Without(rects[bj], rects[bi], ofJ);
            const bool cutJ = pj < pi || (pj == pi && Area(rects[bj]) <= Area(rects[bi]));
            const size_t cutOne = cutJ ? bj : bi;
            const PixelRect* pieces = cutJ ? ofJ : ofI;
            const int count = cutJ ? pj : pi;
            if (static_cast<int>(left) - 1 + count <= most) {
                ++cuts;
                alive[cutOne] = 0;
                for (int k = 0; k < count; ++k) {
                    rects.push_back(pieces[k]);
                    alive.push_back(1);
                }
                left += static_cast<size_t>(count) - 1;
                n = rects.size();
                bestCost.assign(n, kNone);
                bestWith.assign(n, n);
                for (size_t i = 0; i < n; ++i)
                    if (alive[i]) refresh(i);
                continue;
            }
        }
        rects[bi] = Union(rects[bi], rects[bj]);
        alive[bj] = 0;
        --left;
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
