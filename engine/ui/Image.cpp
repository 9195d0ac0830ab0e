/*
 * Turns a sprite and a rectangle into coloured, textured triangles. PopulateMesh picks the builder
 * by image type; the builders work in fractions of the rectangle or sprite, and UvAt turns those
 * into page coordinates, so geometry and texture are cut at matching places. Sliced images without
 * usable borders fall back to the simple quad, and filled ones go to a straight crop or a radial
 * fan. The mesh is built from the current fields on each call.
 */
#include "engine/ui/Image.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/core/RectTransform.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace Engine {

namespace {

// Where a ray from `from` (inside or on the edge of `r`) in direction (dx, dy) leaves `r`.
Vector2 LeaveRect(const Rect& r, Vector2 from, float dx, float dy) {
    constexpr float kTiny = 1e-6f;
    float t = std::numeric_limits<float>::infinity();
    // A ray almost parallel to an axis never usefully reaches that pair of edges, and dividing by
    // its tiny component would blow up.
    if (std::fabs(dx) > kTiny) {
        float tx = ((dx > 0 ? r.xMax() : r.xMin()) - from.x) / dx;
        // An edge the ray starts on gives a distance of zero and is passed over, so an apex on the
        // border does not stop its own ray.
        if (tx > kTiny) t = std::min(t, tx);
    }
    if (std::fabs(dy) > kTiny) {
        float ty = ((dy > 0 ? r.yMax() : r.yMin()) - from.y) / dy;
        if (ty > kTiny) t = std::min(t, ty);
    }
    if (!std::isfinite(t)) return from;
    return {from.x + dx * t, from.y + dy * t};
}

// fmod keeps the sign of its input, so -90 comes out as -90 and needs the extra turn to become
// 270.
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.f);
    return d < 0 ? d + 360.f : d;
}

} // namespace

bool Image::SetSprite(const std::string& atlasName, const std::string& spriteName) {
    auto atlas = Resources::LoadAtlas(atlasName);
    if (!atlas) return false; // Resources has said what is missing
    auto sprite = atlas->GetSprite(spriteName);
    if (!sprite) return false;
    m_Sprite = std::move(sprite);
    return true;
}

Vector2 Image::nativeSize() const {
    return m_Sprite ? m_Sprite->size() : Vector2{};
}

void Image::SetNativeSize() {
    if (!m_Sprite) return;
    RectTransform& t = transform();
    // With both anchors on one point the size delta is the full size, independent of the parent's
    // size.
    t.SetAnchorMax(t.anchorMin());
    t.SetSizeDelta(m_Sprite->size());
}

float Image::preferredWidth() const {
    if (!m_Sprite) return 0;
    // The borders shrink with the multiplier as they do when drawn: 12 and 8 pixels at multiplier
    // 2 ask for 10. The centre asks for nothing because it can stretch.
    if (m_Type == Type::Sliced) return (m_Sprite->border.x + m_Sprite->border.z) / m_PixelsPerUnitMultiplier;
    return m_Sprite->rect.width;
}

float Image::preferredHeight() const {
    if (!m_Sprite) return 0;
    if (m_Type == Type::Sliced) return (m_Sprite->border.y + m_Sprite->border.w) / m_PixelsPerUnitMultiplier;
    return m_Sprite->rect.height;
}

// Page coordinates grow downwards while fy grows upwards, hence the 1 - fy. For a sprite at y 10,
// 20 high, on a page 100 high, fy 0 gives 0.3 and fy 1 gives 0.1. Without a usable page the result
// spans 0 to 1 with the same flip.
Vector2 Image::UvAt(float fx, float fy) const {
    if (!m_Sprite || !m_Sprite->page || m_Sprite->page->width() <= 0 || m_Sprite->page->height() <= 0)
        return {fx, 1 - fy};
    const Rect& s = m_Sprite->rect;
    float w = static_cast<float>(m_Sprite->page->width()), h = static_cast<float>(m_Sprite->page->height());
    return {(s.x + fx * s.width) / w, (s.y + (1 - fy) * s.height) / h};
}

Rect Image::DrawingRect() const {
    Rect r = transform().rect();
    if (!m_PreserveAspect || !m_Sprite || m_Sprite->rect.height <= 0 || r.height <= 0) return r;
    Vector2 pivot = transform().pivot();
    float spriteRatio = m_Sprite->rect.width / m_Sprite->rect.height;
    float rectRatio = r.width / r.height;
    // A sprite wider than the rectangle loses height, otherwise width, and the pivot point stays
    // where it was. A 200 by 100 sprite in a 100 by 100 rectangle is drawn 50 high, moved up 25
    // for a pivot of 0.5.
    if (spriteRatio > rectRatio) {
        float old = r.height;
        r.height = r.width / spriteRatio;
        r.y += (old - r.height) * pivot.y;
    } else {
        float old = r.width;
        r.width = r.height * spriteRatio;
        r.x += (old - r.width) * pivot.x;
    }
    return r;
}

void Image::PopulateMesh(UIMesh& mesh) const {
    mesh.page = m_Sprite ? m_Sprite->page : nullptr;
    Color c = vertexColor();
    switch (m_Type) {
    case Type::Sliced:
        // Sliced images take the whole rectangle, so preserveAspect has no effect on them.
        PopulateSliced(mesh, transform().rect(), c);
        break;
    case Type::Filled:
        PopulateFilled(mesh, DrawingRect(), c);
        break;
    case Type::Simple:
    default:
        PopulateSimple(mesh, DrawingRect(), c);
        break;
    }
}

void Image::PopulateSimple(UIMesh& mesh, const Rect& r, Color c) const {
    Vector2 uvMin = UvAt(0, 0), uvMax = UvAt(1, 1);
    // The v values go in swapped because uvMax, the upper corner, has the smaller v.
    mesh.AddQuad(r.min(), r.max(), uvMin.x, uvMax.y, uvMax.x, uvMin.y, c);
}

void Image::PopulateSliced(UIMesh& mesh, const Rect& r, Color c) const {
    // The size checks also protect the divisions by the sprite's size below.
    if (!m_Sprite || !m_Sprite->HasBorder() || m_Sprite->rect.width <= 0 || m_Sprite->rect.height <= 0) {
        PopulateSimple(mesh, r, c);
        return;
    }
    const Vector4& b = m_Sprite->border;
    // Borders in canvas units; when they do not fit the rectangle they shrink together.
    float left = b.x / m_PixelsPerUnitMultiplier, bottom = b.y / m_PixelsPerUnitMultiplier;
    float right = b.z / m_PixelsPerUnitMultiplier, top = b.w / m_PixelsPerUnitMultiplier;
    // Borders of 30 and 30 in a width of 40 are scaled by 40/60 to 20 each, so the columns meet
    // instead of crossing. Width and height are handled separately.
    if (float sum = left + right; sum > r.width && sum > 0) {
        left *= r.width / sum;
        right *= r.width / sum;
    }
    if (float sum = bottom + top; sum > r.height && sum > 0) {
        bottom *= r.height / sum;
        top *= r.height / sum;
    }
    float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
    float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
    const Vector2 size = m_Sprite->rect.size();
    // These fractions come from the unscaled pixel borders, so a shrunken border still shows its
    // full strip of the sprite, only smaller.
    float fx[4] = {0, b.x / size.x, 1 - b.z / size.x, 1};
    float fy[4] = {0, b.y / size.y, 1 - b.w / size.y, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !m_FillCenter) continue;
            // Absent borders, or borders that use up the whole rectangle, leave cells of no width
            // or height; they add no quad.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            Vector2 uvMin = UvAt(fx[i], fy[j]), uvMax = UvAt(fx[i + 1], fy[j + 1]);
            mesh.AddQuad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, uvMin.x, uvMax.y, uvMax.x, uvMin.y, c);
        }
}

void Image::PopulateFilled(UIMesh& mesh, const Rect& r, Color c) const {
    if (m_FillAmount <= 0.001f) return;
    if (m_FillMethod == FillMethod::Horizontal || m_FillMethod == FillMethod::Vertical) {
        float f0x = 0, f1x = 1, f0y = 0, f1y = 1;
        if (m_FillMethod == FillMethod::Horizontal) {
            if (m_FillOrigin == static_cast<int>(OriginHorizontal::Right))
                f0x = 1 - m_FillAmount;
            else
                f1x = m_FillAmount;
        } else {
            if (m_FillOrigin == static_cast<int>(OriginVertical::Top))
                f0y = 1 - m_FillAmount;
            else
                f1y = m_FillAmount;
        }
        Vector2 min{r.x + r.width * f0x, r.y + r.height * f0y},
            max{r.x + r.width * f1x, r.y + r.height * f1y};
        // The same fractions cut the rectangle and the sprite, so the sprite is uncovered rather
        // than squashed. Filling 0.25 from the right sets f0x to 0.75 and shows the sprite's right
        // quarter.
        Vector2 uvMin = UvAt(f0x, f0y), uvMax = UvAt(f1x, f1y);
        mesh.AddQuad(min, max, uvMin.x, uvMax.y, uvMax.x, uvMin.y, c);
        return;
    }
    PopulateRadial(mesh, r, c);
}

// A radial fill is the part of the rectangle swept by a ray turning about an apex: a
// corner (90°), the middle of an edge (180°) or the centre (360°). The swept part is
// star-shaped around the apex, so a fan of triangles from the apex covers it exactly.
void Image::PopulateRadial(UIMesh& mesh, const Rect& r, Color c) const {
    // The fractions below divide by the width and height.
    if (r.width <= 0 || r.height <= 0) return;
    Vector2 apex;
    float start; // the direction the sweep starts from, in degrees counter-clockwise from +x
    float range; // the full sweep
    // SetFillOrigin accepts any int; the mask keeps the index inside the four-entry tables.
    int origin = m_FillOrigin & 3;
    switch (m_FillMethod) {
    case FillMethod::Radial90: {
        // The apex corner, and the low end of the directions that point into the rectangle.
        const Vector2 corners[4] = {
            {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
        static constexpr float kLow[4] = {0, -90, 180, 90}; // BottomLeft, TopLeft, TopRight, BottomRight
        apex = corners[origin];
        range = 90;
        // A clockwise sweep begins at the high end: from BottomLeft it starts at 90, straight up,
        // and turns down to 0.
        start = m_FillClockwise ? kLow[origin] + range : kLow[origin];
        break;
    }
    case FillMethod::Radial180: {
        const Vector2 mids[4] = {{r.center().x, r.yMin()},
                                 {r.xMin(), r.center().y},
                                 {r.center().x, r.yMax()},
                                 {r.xMax(), r.center().y}};
        static constexpr float kLow[4] = {0, -90, 180, 90}; // Bottom, Left, Top, Right
        apex = mids[origin];
        range = 180;
        start = m_FillClockwise ? kLow[origin] + range : kLow[origin];
        break;
    }
    default: {
        static constexpr float kStart[4] = {-90, 0, 90, 180}; // Bottom, Right, Top, Left
        apex = r.center();
        range = 360;
        // A full circle has no low or high end, so both directions start from the same ray.
        start = kStart[origin];
        break;
    }
    }
    // Clockwise sweeps turn towards lower angles.
    float sweep = range * m_FillAmount;
    float dir = m_FillClockwise ? -1.f : 1.f;

    auto fraction = [&](Vector2 p) { return Vector2{(p.x - r.x) / r.width, (p.y - r.y) / r.height}; };
    auto addPoint = [&](Vector2 p) {
        Vector2 f = fraction(p);
        return mesh.AddVertex(p, UvAt(f.x, f.y), c);
    };
    auto rayPoint = [&](float degrees) {
        float rad = degrees * Mathf::Deg2Rad;
        return LeaveRect(r, apex, std::cos(rad), std::sin(rad));
    };

    struct Along {
        float progress;
        Vector2 point;
    };
    std::vector<Along> boundary;
    const Vector2 corners[4] = {
        {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    for (Vector2 corner : corners) {
        Vector2 d = corner - apex;
        if (d.sqrMagnitude() < 1e-8f) continue;
        float angle = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
        // Progress is how many degrees the ray has turned on reaching the corner. In a square
        // filled clockwise from the bottom, start is -90 and the lower-left corner lies at -135,
        // so its progress is 45.
        float progress = Wrap360((angle - start) * dir);
        // Corners on the first or last ray are left out, since rayPoint already supplies those
        // points and a repeat would add an empty triangle.
        if (progress > 1e-3f && progress < sweep - 1e-3f) boundary.push_back({progress, corner});
    }
    // The corner table has a fixed order; the fan needs the order in which the ray meets them.
    std::sort(boundary.begin(), boundary.end(),
              [](const Along& a, const Along& b) { return a.progress < b.progress; });

    // Every triangle shares the apex and one boundary point with its neighbour. The quarter fill
    // of that square passes one corner and gives two triangles; a full circle passes four and
    // gives five.
    int centre = addPoint(apex);
    int prev = addPoint(rayPoint(start));
    for (const Along& a : boundary) {
        int next = addPoint(a.point);
        mesh.AddTriangle(centre, prev, next);
        prev = next;
    }
    int last = addPoint(rayPoint(start + dir * sweep));
    mesh.AddTriangle(centre, prev, last);
}

} // namespace Engine
