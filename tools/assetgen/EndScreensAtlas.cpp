// The pictures of the run's closing screens: the title ribbon, the countdown ring, the
// revive heart, the new-best badge, the banner's band and its crown.
#include "Atlases.h"
#include "Palette.h"
#include "Style.h"

namespace AssetGen {

namespace {

// A wide ribbon with swallow-tailed ends, without letters: the titles are texts on it.
void DrawRibbon(Canvas& c) {
    const float w = static_cast<float>(c.width());
    const Rgba colour = Hex(0xF2434B);
    auto band = RoundRect(40, 20, w - 80, 96, 26);
    auto tails = Union(Polygon({{4, 50}, {70, 50}, {70, 128}, {4, 128}, {26, 89}}),
                       Polygon({{w - 4, 50}, {w - 70, 50}, {w - 70, 128}, {w - 4, 128}, {w - 26, 89}}));
    c.Shadow(Union(band, tails), {0, 6}, 5, {0, 0, 0, 0.3f});
    c.Fill(Grow(tails, 3), Outline());
    c.Fill(tails, Vertical(50, Shade(colour, 0.8f), 128, Shade(colour, 0.55f)));
    c.Fill(Grow(band, 3), Outline());
    c.Fill(band, Lit(colour, 20, 116, 1.35f, 0.85f));
    Gloss(c, RoundRect(56, 26, w - 112, 34, 17), 26, 60, 0.45f);
    c.Stroke(Grow(band, -4), 2.5f, White(0.7f));
}

// The countdown's ring: a gold rim around a deep blue disc.
void DrawClock(Canvas& c) {
    const P centre{80, 80};
    c.Shadow(Circle(centre, 72), {0, 5}, 5, {0, 0, 0, 0.3f});
    c.Fill(Circle(centre, 74), Outline());
    c.Fill(Circle(centre, 71), Vertical(8, Hex(0xFFE27A), 152, Hex(0xF0A020)));
    c.Fill(Circle(centre, 58), Radial({80, 64}, 70, Hex(0x4A62D8), Hex(0x22307E)));
    c.Stroke(RingShape(centre, 58, 0.5f), 3, White(0.35f));
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * 30.f;
        c.Fill(Rotate(RoundRect(77, 16, 6, i % 3 == 0 ? 12 : 7, 3), centre, a), White(0.75f));
    }
}

// The revive heart with a white cross.
void DrawHeart(Canvas& c) {
    auto heart =
        Union(Union(Circle({40, 44}, 28), Circle({80, 44}, 28)), Polygon({{14, 56}, {106, 56}, {60, 108}}));
    Inked(c, heart, Lit(Hex(0xF2434B), 16, 108, 1.4f, 0.85f), 4);
    Gloss(c, Ellipse({42, 36}, 16, 10), 24, 48, 0.6f);
    auto cross = Union(RoundRect(53, 40, 14, 44, 5), RoundRect(38, 55, 44, 14, 5));
    c.Fill(Grow(cross, 2.5f), Shade(Hex(0xF2434B), 0.45f));
    c.Fill(cross, White());
}

// The new-best tag: a gold star burst with a red heart; its words are a text on top.
void DrawTag(Canvas& c) {
    const P centre{110, 110};
    auto burst = Polygon(StarPoints(centre, 104, 84, 16, -90));
    c.Shadow(burst, {0, 5}, 5, {0, 0, 0, 0.3f});
    c.Fill(Grow(burst, 3), Outline());
    c.Fill(burst, Lit(Gold(), 6, 214, 1.35f, 0.9f));
    c.Fill(Circle(centre, 74), Shade(Hex(0xF2434B), 0.6f));
    c.Fill(Circle(centre, 70), Radial({110, 90}, 80, Hex(0xFF6A6A), Hex(0xD8232D)));
    Gloss(c, Ellipse({110, 70}, 52, 24), 46, 94, 0.4f);
}

// The banner's band across the screen: deep violet, gold edges, fading at both ends.
void DrawBand(Canvas& c) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    auto body = RoundRect(0, 14, w, h - 28, 0);
    c.Fill(body, Vertical(14, Hex(0x5B2BA8, 0.92f), h - 14, Hex(0x2A1560, 0.92f)));
    c.Fill(RoundRect(0, 8, w, 8, 0), Gold());
    c.Fill(RoundRect(0, h - 16, w, 8, 0), Gold());
    c.Fill(RoundRect(0, 16, w, 6, 0), White(0.35f));
}

// The crown of the banner, with a star on its band.
void DrawCrown(Canvas& c) {
    auto crown = Union(Polygon({{16, 150}, {10, 50}, {58, 96}, {110, 24}, {162, 96}, {210, 50}, {204, 150}}),
                       RoundRect(16, 136, 188, 36, 10));
    Inked(c, crown, Lit(Gold(), 24, 172, 1.4f, 0.85f), 4);
    for (P p : {P{10, 48}, P{110, 22}, P{210, 48}}) {
        c.Fill(Circle(p, 13), Outline());
        c.Fill(Circle(p, 10), Radial({p.x - 3, p.y - 3}, 12, White(), Hex(0xFF6A6A)));
    }
    c.Fill(Grow(Polygon(StarPoints({110, 118}, 26, 11, 5)), 2.5f), Outline());
    c.Fill(Polygon(StarPoints({110, 118}, 26, 11, 5)), Vertical(92, White(), 144, Hex(0xFFE680)));
    Gloss(c, RoundRect(26, 140, 168, 12, 6), 140, 152, 0.5f);
}

} // namespace

std::vector<SpriteDef> EndScreensSprites() {
    return {{"ribbon", 720, 140, DrawRibbon}, {"clock", 160, 160, DrawClock}, {"heart", 120, 120, DrawHeart},
            {"tag_new", 220, 220, DrawTag},   {"band", 256, 220, DrawBand},   {"crown", 220, 190, DrawCrown}};
}

} // namespace AssetGen
