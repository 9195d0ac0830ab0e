#pragma once
// A small anti-aliased rasteriser for the generated sprites. Shapes are signed
// distance functions in pixels (negative inside); a pixel's coverage is how far its
// centre lies inside the edge, which gives smooth edges at any size.
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace AssetGen {

struct P {
    float x = 0, y = 0;
    P operator+(P o) const { return {x + o.x, y + o.y}; }
    P operator-(P o) const { return {x - o.x, y - o.y}; }
    P operator*(float s) const { return {x * s, y * s}; }
};
inline float Dot(P a, P b) {
    return a.x * b.x + a.y * b.y;
}
inline float Length(P a) {
    return std::sqrt(Dot(a, a));
}

// A straight (not premultiplied) colour with channels in 0..1.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};
Rgba Hex(uint32_t rgb, float alpha = 1); // 0xRRGGBB
Rgba Mix(Rgba a, Rgba b, float t);
Rgba Shade(Rgba c, float factor); // darker below 1, lighter above (towards white)
Rgba WithAlpha(Rgba c, float alpha);

using Shape = std::function<float(P)>;
using Paint = std::function<Rgba(P)>;

// Shapes. Angles are in degrees, clockwise on screen (y grows downwards).
Shape RoundRect(float x, float y, float w, float h, float radius);
Shape Circle(P centre, float radius);
Shape Ellipse(P centre, float rx, float ry);
Shape Segment(P a, P b, float halfWidth);               // a stroke with round caps
Shape Polyline(std::vector<P> points, float halfWidth); // round joins and caps
Shape Polygon(std::vector<P> points);                   // any simple polygon
Shape RingShape(P centre, float radius, float halfWidth);
std::vector<P> ArcPoints(P centre, float rx, float ry, float fromDeg, float toDeg, int steps = 48);
std::vector<P> StarPoints(P centre, float outer, float inner, int points, float rotationDeg = -90);
Shape Union(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);
Shape Subtract(Shape a, Shape b);
Shape Grow(Shape s, float by); // negative shrinks; growing a sharp shape rounds its corners
Shape Move(Shape s, P by);
Shape Rotate(Shape s, P pivot, float degrees);

// Paints.
Paint Solid(Rgba c);
Paint Linear(P from, Rgba c0, P to, Rgba c1); // clamped at both ends
Paint Vertical(float y0, Rgba c0, float y1, Rgba c1);
Paint Radial(P centre, float radius, Rgba inner, Rgba outer);

// A picture being drawn: premultiplied float RGBA, composited source-over.
class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return m_W; }
    int height() const { return m_H; }

    void Fill(const Shape& shape, const Paint& paint);
    void Fill(const Shape& shape, Rgba c) { Fill(shape, Solid(c)); }
    // A band of the given width centred on the shape's edge.
    void Stroke(const Shape& shape, float width, const Paint& paint);
    void Stroke(const Shape& shape, float width, Rgba c) { Stroke(shape, width, Solid(c)); }
    // A soft copy of the shape, moved and blurred over `softness` pixels.
    void Shadow(const Shape& shape, P offset, float softness, Rgba c);
    // A halo fading out over `radius` pixels outside the shape (and filling it).
    void Glow(const Shape& shape, float radius, Rgba c);
    // Draws an 8-bit coverage mask (e.g. rendered text) at (x, y), painted with paint.
    void FillMask(const std::vector<uint8_t>& mask, int maskW, int maskH, int x, int y, const Paint& paint);

    // Straight 8-bit RGBA rows, top row first.
    std::vector<uint8_t> ToRgba8() const;

private:
    void Blend(int x, int y, Rgba c, float coverage);

    int m_W, m_H;
    std::vector<float> m_Px; // r, g, b, a premultiplied
};

} // namespace AssetGen
