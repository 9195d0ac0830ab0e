/*
 * Draws by asking closures about each pixel: a Shape answers with a signed distance, a Paint with
 * a colour. Shape operators capture their operands by value, so a picture's geometry is a tree of
 * functions evaluated afresh for every sample. The Canvas methods turn distance into coverage and
 * pass it to Blend, which composites over a premultiplied float buffer. Later calls therefore
 * cover earlier ones, and callers must draw from back to front. ToRgba8 comes last and converts
 * the result to straight bytes.
 */
#include "Raster.h"

#include <algorithm>

namespace AssetGen {

namespace {
constexpr float kPi = 3.14159265358979f;
float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
// The edge ramp is one pixel wide: distance -0.5 gives full coverage, 0 gives half and 0.5 gives
// none.
float Coverage(float d) {
    return Clamp01(0.5f - d);
}
float Smooth(float t) {
    t = Clamp01(t);
    return t * t * (3 - 2 * t);
}
} // namespace

Rgba Hex(uint32_t rgb, float alpha) {
    return {((rgb >> 16) & 0xFF) / 255.f, ((rgb >> 8) & 0xFF) / 255.f, (rgb & 0xFF) / 255.f, alpha};
}

Rgba Mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgba Shade(Rgba c, float factor) {
    if (factor <= 1) return {c.r * factor, c.g * factor, c.b * factor, c.a};
    // Factor 1.35 goes 35% of the way to white, and 2 or more is pure white. Alpha is kept.
    return Mix(c, {1, 1, 1, c.a}, Clamp01(factor - 1));
}

Rgba WithAlpha(Rgba c, float alpha) {
    return {c.r, c.g, c.b, alpha};
}

Shape RoundRect(float x, float y, float w, float h, float radius) {
    P centre{x + w / 2, y + h / 2};
    // Half the size of the inner box whose corners are the arcs' centres; radius should not exceed
    // half the shorter side. For RoundRect(0, 0, 68, 68, 3) and the point {70, 34}, qx is 36 - 31
    // = 5, so the distance is 5 - 3 = 2.
    P half{w / 2 - radius, h / 2 - radius};
    return [=](P p) {
        float qx = std::fabs(p.x - centre.x) - half.x, qy = std::fabs(p.y - centre.y) - half.y;
        float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
        return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - radius;
    };
}

Shape Circle(P centre, float radius) {
    return [=](P p) { return Length(p - centre) - radius; };
}

Shape Ellipse(P centre, float rx, float ry) {
    return [=](P p) {
        P q = p - centre;
        float k0 = std::sqrt(q.x * q.x / (rx * rx) + q.y * q.y / (ry * ry));
        float k1 = std::sqrt(q.x * q.x / (rx * rx * rx * rx) + q.y * q.y / (ry * ry * ry * ry));
        // Near the centre k1 approaches 0 and the division below would fail. Elsewhere the result
        // is exact on the axes and an approximation between them.
        if (k1 < 1e-6f) return -std::min(rx, ry);
        return k0 * (k0 - 1) / k1;
    };
}

namespace {
float SegmentDistance(P p, P a, P b) {
    P pa = p - a, ba = b - a;
    float len = Dot(ba, ba);
    // A segment of zero length counts as its single point instead of dividing by zero.
    float h = len > 0 ? Clamp01(Dot(pa, ba) / len) : 0;
    return Length(pa - ba * h);
}
} // namespace

Shape Segment(P a, P b, float halfWidth) {
    return [=](P p) { return SegmentDistance(p, a, b) - halfWidth; };
}

Shape Polyline(std::vector<P> points, float halfWidth) {
    return [pts = std::move(points), halfWidth](P p) {
        // With no points the distance stays huge and nothing is drawn; one point gives a disc.
        float d = 1e9f;
        if (pts.size() == 1) d = Length(p - pts[0]);
        for (size_t i = 1; i < pts.size(); ++i) d = std::min(d, SegmentDistance(p, pts[i - 1], pts[i]));
        return d - halfWidth;
    };
}

Shape Polygon(std::vector<P> points) {
    return [v = std::move(points)](P p) {
        // Needs at least one point. Distances stay squared until the single square root at the
        // end.
        float d = Dot(p - v[0], p - v[0]);
        float s = 1;
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            P e = v[j] - v[i], w = p - v[i];
            float h = Clamp01(Dot(w, e) / Dot(e, e));
            P b = w - e * h;
            d = std::min(d, Dot(b, b));
            bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
            // Flips the sign at each edge that a horizontal ray from p crosses, so an odd count
            // means inside, whichever way the points wind. The >= and < pair counts a shared
            // vertex only once.
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
}

Shape RingShape(P centre, float radius, float halfWidth) {
    return [=](P p) { return std::fabs(Length(p - centre) - radius) - halfWidth; };
}

std::vector<P> ArcPoints(P centre, float rx, float ry, float fromDeg, float toDeg, int steps) {
    std::vector<P> pts;
    // Both ends are included, giving steps + 1 points; a full circle repeats its first point and
    // so closes as a Polyline.
    for (int i = 0; i <= steps; ++i) {
        float a = (fromDeg + (toDeg - fromDeg) * i / steps) * kPi / 180;
        pts.push_back({centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)});
    }
    return pts;
}

std::vector<P> StarPoints(P centre, float outer, float inner, int points, float rotationDeg) {
    std::vector<P> pts;
    for (int i = 0; i < points * 2; ++i) {
        float a = (rotationDeg + 180.f * i / points) * kPi / 180;
        float r = i % 2 == 0 ? outer : inner;
        pts.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
    return pts;
}

Shape Union(Shape a, Shape b) {
    return [=](P p) { return std::min(a(p), b(p)); };
}
Shape Intersect(Shape a, Shape b) {
    return [=](P p) { return std::max(a(p), b(p)); };
}
Shape Subtract(Shape a, Shape b) {
    return [=](P p) { return std::max(a(p), -b(p)); };
}
Shape Grow(Shape s, float by) {
    return [=](P p) { return s(p) - by; };
}
Shape Move(Shape s, P by) {
    return [=](P p) { return s(p - by); };
}
Shape Rotate(Shape s, P pivot, float degrees) {
    // Turns the sample point backwards, which turns the shape forwards. At 90 degrees a sample 10
    // below the pivot reads the shape 10 to its right, so the right side moves to the bottom:
    // clockwise on screen.
    float c = std::cos(-degrees * kPi / 180), sn = std::sin(-degrees * kPi / 180);
    return [=](P p) {
        P q = p - pivot;
        return s(P{pivot.x + q.x * c - q.y * sn, pivot.y + q.x * sn + q.y * c});
    };
}

Paint Solid(Rgba c) {
    return [=](P) { return c; };
}

Paint Linear(P from, Rgba c0, P to, Rgba c1) {
    P d = to - from;
    float len2 = Dot(d, d);
    // Projects p onto the line between the ends, which must differ. Vertical from 30 to 96 gives
    // 0.5 at y = 63.
    return [=](P p) { return Mix(c0, c1, Clamp01(Dot(p - from, d) / len2)); };
}

Paint Vertical(float y0, Rgba c0, float y1, Rgba c1) {
    return Linear({0, y0}, c0, {0, y1}, c1);
}

Paint Radial(P centre, float radius, Rgba inner, Rgba outer) {
    return [=](P p) { return Mix(inner, outer, Clamp01(Length(p - centre) / radius)); };
}

Canvas::Canvas(int width, int height)
    : m_W(width), m_H(height), m_Px(static_cast<size_t>(width * height) * 4, 0.f) {}

// Takes a straight colour and premultiplies it here. The position is not checked, so callers must
// keep it on the canvas.
void Canvas::Blend(int x, int y, Rgba c, float coverage) {
    float a = Clamp01(c.a) * coverage;
    if (a <= 0) return;
    float* px = &m_Px[(static_cast<size_t>(y) * m_W + x) * 4];
    float keep = 1 - a;
    px[0] = Clamp01(c.r) * a + px[0] * keep;
    px[1] = Clamp01(c.g) * a + px[1] * keep;
    px[2] = Clamp01(c.b) * a + px[2] * keep;
    px[3] = a + px[3] * keep;
}

void Canvas::Fill(const Shape& shape, const Paint& paint) {
    for (int y = 0; y < m_H; ++y)
        for (int x = 0; x < m_W; ++x) {
            P p{x + 0.5f, y + 0.5f};
            float cov = Coverage(shape(p));
            if (cov > 0) Blend(x, y, paint(p), cov);
        }
}

void Canvas::Stroke(const Shape& shape, float width, const Paint& paint) {
    Fill([&](P p) { return std::fabs(shape(p)) - width / 2; }, paint);
}

void Canvas::Shadow(const Shape& shape, P offset, float softness, Rgba c) {
    for (int y = 0; y < m_H; ++y)
        for (int x = 0; x < m_W; ++x) {
            P p{x + 0.5f, y + 0.5f};
            float d = shape(p - offset);
            // Coverage falls from 1 at softness inside the edge, through one half on it, to 0 at
            // softness outside. Softness must be above 0.
            float cov = 1 - Smooth((d + softness) / (2 * softness));
            if (cov > 0) Blend(x, y, c, cov);
        }
}

void Canvas::Glow(const Shape& shape, float radius, Rgba c) {
    for (int y = 0; y < m_H; ++y)
        for (int x = 0; x < m_W; ++x) {
            P p{x + 0.5f, y + 0.5f};
            float d = shape(p);
            float t = Clamp01(1 - d / radius);
            // Squaring makes the halo drop quickly: with radius 8, a pixel 4 away gets 0.25.
            float cov = d <= 0 ? 1 : t * t;
            if (cov > 0) Blend(x, y, c, cov);
        }
}

void Canvas::FillMask(const std::vector<uint8_t>& mask, int maskW, int maskH, int x0, int y0,
                      const Paint& paint) {
    for (int my = 0; my < maskH; ++my)
        for (int mx = 0; mx < maskW; ++mx) {
            int x = x0 + mx, y = y0 + my;
            // The mask may hang over the canvas; those pixels are skipped before Blend indexes the
            // buffer.
            if (x < 0 || y < 0 || x >= m_W || y >= m_H) continue;
            float cov = mask[static_cast<size_t>(my) * maskW + mx] / 255.f;
            if (cov > 0) Blend(x, y, paint(P{x + 0.5f, y + 0.5f}), cov);
        }
}

std::vector<uint8_t> Canvas::ToRgba8() const {
    std::vector<uint8_t> out(m_Px.size());
    for (size_t i = 0; i < m_Px.size(); i += 4) {
        float a = m_Px[i + 3];
        for (int k = 0; k < 3; ++k) {
            // Undoes the premultiplication; fully transparent pixels become black to avoid
            // dividing by zero.
            float v = a > 0 ? m_Px[i + k] / a : 0;
            out[i + k] = static_cast<uint8_t>(std::lround(Clamp01(v) * 255));
        }
        out[i + 3] = static_cast<uint8_t>(std::lround(Clamp01(a) * 255));
    }
    return out;
}

} // namespace AssetGen
