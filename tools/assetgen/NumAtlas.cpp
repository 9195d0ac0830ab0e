// The flying score digits (six colour sets) and the encouragement word banners.
#include <algorithm>

#include <spdlog/spdlog.h>

#include "Atlases.h"
#include "Palette.h"
#include "Style.h"
#include "Text.h"

namespace AssetGen {

namespace {

constexpr int kDigitW = 60, kDigitH = 84;

using Strokes = std::vector<std::vector<P>>;

// Takes a by value and extends that copy. Points joined into one list become one Polyline, so the
// last point of a is linked to the first of b by a straight stroke.
std::vector<P> Join(std::vector<P> a, const std::vector<P>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The centre lines of the numerals in a box 1 wide and 1.6 tall (y down).
Strokes Numeral(int d) {
    switch (d) {
    case 0:
        return {ArcPoints({0.5f, 0.8f}, 0.5f, 0.8f, 0, 360, 64)};
    case 1:
        return {{{0.18f, 0.32f}, {0.56f, 0.0f}, {0.56f, 1.6f}}};
    case 2:
        // Joining the arc to the base adds the diagonal: the stroke runs from the arc's end at 35
        // degrees down to {0, 1.6}.
        return {Join(ArcPoints({0.5f, 0.5f}, 0.5f, 0.5f, -165, 35), {{0.0f, 1.6f}, {1.0f, 1.6f}})};
    case 3:
        // The upper arc ends at {0.48, 0.8}, exactly where the lower one begins, so the two bowls
        // meet without a gap.
        return {Join(ArcPoints({0.48f, 0.4f}, 0.46f, 0.4f, -155, 90),
                     ArcPoints({0.48f, 1.2f}, 0.52f, 0.4f, -90, 155))};
    case 4:
        return {{{0.14f, 0.0f}, {0.0f, 1.05f}, {1.0f, 1.05f}}, {{0.74f, 0.45f}, {0.74f, 1.6f}}}; // open top
        return {{{0.72f, 1.6f}, {0.72f, 0.0f}, {0.0f, 1.1f}, {1.0f, 1.1f}}};
    case 5:
        return {Join({{0.92f, 0.0f}, {0.16f, 0.0f}, {0.1f, 0.76f}},
                     ArcPoints({0.5f, 1.08f}, 0.5f, 0.52f, -130, 150))};
    case 6:
        // The bowl is a closed circle; the stem starts at 180 degrees on its own ellipse, which is
        // {0, 1.1}, the bowl's leftmost point.
        return {ArcPoints({0.5f, 1.1f}, 0.5f, 0.5f, 0, 360, 48),
                ArcPoints({0.98f, 1.1f}, 0.98f, 1.08f, 180, 252)};
    case 7:
        return {{{0.0f, 0.0f}, {1.0f, 0.0f}, {0.32f, 1.6f}}};
    case 8:
        return {ArcPoints({0.5f, 0.4f}, 0.42f, 0.4f, 0, 360), ArcPoints({0.5f, 1.18f}, 0.5f, 0.42f, 0, 360)};
    case 9: {
        // A six turned upside down.
        Strokes six = Numeral(6);
        // Flipping both axes is a half turn, not a mirror image: the bowl's centre {0.5, 1.1} goes
        // to {0.5, 0.5} and the stem ends up on the right.
        for (auto& line : six)
            for (auto& p : line) p = {1 - p.x, 1.6f - p.y};
        return six;
    }
    }
    // Reached only for values outside 0 to 9. DrawDigit needs at least one stroke to build its
    // body, so pass it nothing but single digits.
    return {};
}

// A bold numeral: thick strokes, a dark outline and a drop shadow, lit from above.
void DrawDigit(Canvas& c, int d, Rgba colour) {
    Strokes strokes = Numeral(d);
    float minX = 1e9f, maxX = -1e9f;
    for (auto& line : strokes)
        for (auto& p : line) minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    // The lines take 36 by 57.6 pixels at most; with the stroke's 7 and the outline's 4 on each
    // side that is 58 by 79.6, which fits the 60 by 84 sprite. Raising one of these means checking
    // the sum again.
    const float scale = 36.f, top = 12.f, half = 7.f;
    // Centres the numeral by its real extent, not its unit box. For 1, x runs from 0.18 to 0.56,
    // or 13.68 pixels, so left is 23.16 - 6.48 = 16.68 and the line starts at 23.16.
    const float left = (kDigitW - (maxX - minX) * scale) / 2 - minX * scale;
    Shape body;
    for (auto& line : strokes) {
        std::vector<P> pts;
        for (auto& p : line) pts.push_back({left + p.x * scale, top + p.y * scale});
        Shape stroke = Polyline(std::move(pts), half);
        // An empty std::function tests false and throws when called, so the first stroke is taken
        // as it is and only later ones go through Union.
        body = body ? Union(body, stroke) : stroke;
    }
    c.Shadow(Grow(body, 4), {0, 3}, 2.5f, {0, 0, 0, 0.4f});
    // Widest layer first: each fill covers the middle of the one before, leaving a dark rim 2.5
    // pixels wide and a white one of 1.5 around the body.
    c.Fill(Grow(body, 4), Shade(colour, 0.35f));
    c.Fill(Grow(body, 1.5f), White(0.95f));
    c.Fill(body, Vertical(top - half, Shade(colour, 1.55f), top + 58 + half, Shade(colour, 0.95f)));
    c.Fill(Intersect(body, [](P p) { return p.y - 40; }), WithAlpha(Shade(colour, 0.8f), 0.35f));
}

struct Word {
    const char* name;
    const char* text;
    uint32_t colour;
};

// A ribbon banner with swallow-tailed ends carrying the word in bold outlined letters.
SpriteDef WordBanner(const Word& word) {
    constexpr int kPoint = 60, kInk = 5, kHeight = 140;
    TextMask ink, fill;
    if (!RenderText(word.text, kPoint, kInk, ink) || !RenderText(word.text, kPoint, 0, fill)) {
        spdlog::error("assetgen: the banner '{}' has no letters", word.name);
        return {word.name, 0, 0, nullptr};
    }
    // Centre the letters by their inked pixels, not by the font's line box.
    int top = ink.height, bottom = 0;
    for (int y = 0; y < ink.height; ++y)
        for (int x = 0; x < ink.width; ++x)
            if (ink.alpha[static_cast<size_t>(y) * ink.width + x] > 0)
                top = std::min(top, y), bottom = std::max(bottom, y);
    const int width = ink.width + 110;
    const Rgba colour = Hex(word.colour);
    // Captures by copy, so the closure owns both masks and can draw after WordBanner has returned.
    return {word.name, width, kHeight, [=](Canvas& c) {
                const float w = static_cast<float>(width);
                auto band = RoundRect(28, 26, w - 56, 84, 22);
                auto tails =
                    Union(Polygon({{4, 52}, {52, 52}, {52, 118}, {4, 118}, {22, 85}}),
                          Polygon({{w - 4, 52}, {w - 52, 52}, {w - 52, 118}, {w - 4, 118}, {w - 22, 85}}));
                c.Shadow(Union(band, tails), {0, 6}, 5, {0, 0, 0, 0.3f});
                c.Fill(Grow(tails, 3), Outline());
                c.Fill(tails, Vertical(52, Shade(colour, 0.8f), 118, Shade(colour, 0.55f)));
                c.Fill(Grow(band, 3), Outline());
                c.Fill(band, Lit(colour, 26, 110, 1.35f, 0.85f));
                Gloss(c, RoundRect(40, 31, w - 80, 30, 15), 31, 61, 0.45f);
                c.Stroke(Grow(band, -4), 2.5f, White(0.7f));

                const int x = (width - ink.width) / 2;
                // 68 is the middle of the band, which spans 26 to 110. With inked rows 10 to 70, y
                // is 28 and the letters cover 38 to 98.
                const int y = 68 - (top + bottom) / 2;
                c.FillMask(ink.alpha, ink.width, ink.height, x, y + 4, Solid({0, 0, 0, 0.35f}));
                c.FillMask(ink.alpha, ink.width, ink.height, x, y, Solid(Shade(colour, 0.3f)));
                // The plain letters move in by kInk on both axes to sit inside the outlined ones,
                // whose mask has that margin.
                c.FillMask(fill.alpha, fill.width, fill.height, x + kInk, y + kInk,
                           Vertical(static_cast<float>(y + top), White(), static_cast<float>(y + bottom),
                                    Hex(0xFFE680)));
            }};
}

} // namespace

std::vector<SpriteDef> NumSprites() {
    std::vector<SpriteDef> sprites;
    auto colours = PieceColours();
    // Sets count from 1 in the sprite names but from 0 in the palette, hence set - 1. The closure
    // copies its digit and colour, as the loop variables are gone when it runs.
    for (int set = 1; set <= 6; ++set)
        for (int d = 0; d <= 9; ++d)
            sprites.push_back({std::to_string(set) + "-" + std::to_string(d), kDigitW, kDigitH,
                               [d, colour = colours[set - 1]](Canvas& c) { DrawDigit(c, d, colour); }});
    for (const Word& word :
         {Word{"e_Good", "Good", 0x4CCB3C}, Word{"e_Great", "Great", 0x2F8FFF},
          Word{"e_Amazing", "Amazing", 0xA55CF0}, Word{"e_Unbelievable", "Unbelievable", 0xF2434B}})
        sprites.push_back(WordBanner(word));
    return sprites;
}

} // namespace AssetGen
