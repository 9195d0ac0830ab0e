/*
 * Builds the shared look by painting layers from back to front: shadow, ink, coloured face, then
 * highlights. The order matters because each fill covers the ones before it. Colours are shaded by
 * factors, above 1 for the lit top and below 1 for the bottom.
 */
#include "Style.h"

#include "Palette.h"

namespace AssetGen {

namespace {
constexpr float kPi = 3.14159265358979f;
}

void Inked(Canvas& c, const Shape& shape, const Paint& fill, float ink, bool shadow) {
    // The shadow is cast from the grown shape, so it follows the ink rim and not the smaller fill.
    if (shadow) c.Shadow(Grow(shape, ink), {0, 3}, 3, {0, 0, 0, 0.3f});
    c.Fill(Grow(shape, ink), Outline());
    c.Fill(shape, fill);
}

Paint Lit(Rgba colour, float top, float bottom, float lift, float drop) {
    return Vertical(top, Shade(colour, lift), bottom, Shade(colour, drop));
}

void Badge(Canvas& c, P centre, float radius, Rgba colour) {
    auto disc = Circle(centre, radius);
    c.Shadow(disc, {0, 4}, 4, {0, 0, 0, 0.35f});
    c.Fill(disc, Outline());
    auto face = Circle(centre, radius - 3);
    c.Fill(face, Lit(colour, centre.y - radius, centre.y + radius, 1.35f, 0.85f));
    c.Stroke(Circle(centre, radius - 6), 3, White(0.85f));
    c.Fill(Ellipse({centre.x, centre.y - radius * 0.45f}, radius * 0.62f, radius * 0.32f),
           Vertical(centre.y - radius * 0.8f, White(0.45f), centre.y - radius * 0.1f, White(0.f)));
}

void Gloss(Canvas& c, const Shape& shape, float top, float bottom, float strength) {
    c.Fill(shape, Vertical(top, White(strength), bottom, White(0.f)));
}

Shape ArrowArc(P centre, float radius, float fromDeg, float toDeg, float halfWidth, float head) {
    Shape arc = Polyline(ArcPoints(centre, radius, radius, fromDeg, toDeg), halfWidth);
    float a = toDeg * kPi / 180;
    P normal{std::cos(a), std::sin(a)};
    // This points towards growing angles, so toDeg must exceed fromDeg or the head points back
    // along the arc. At toDeg = 0 the normal is (1, 0) and the tangent (0, 1).
    P tangent{-normal.y, normal.x}; // the direction the arc runs in at its end
    P end = centre + normal * radius;
    Shape tip =
        Grow(Polygon({end + tangent * (head * 1.1f), end + normal * head, end - normal * head}), 1.5f);
    return Union(arc, tip);
}

} // namespace AssetGen
