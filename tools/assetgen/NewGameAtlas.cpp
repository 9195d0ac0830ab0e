// The three item icons by item id: 1 remove (a bomb), 2 turn a piece, 3 renew the pieces.
#include "Atlases.h"
#include "Palette.h"
#include "Style.h"

namespace AssetGen {

namespace {

constexpr int kIcon = 128;
constexpr P kCentre{64, 62};

void DrawTurn(Canvas& c) {
    Badge(c, kCentre, 58, Hex(0xFF8A1F));
    Inked(c, ArrowArc(kCentre, 28, -40, 235, 7, 15), Vertical(30, White(), 96, Hex(0xFFE9C7)));
}

void DrawBomb(Canvas& c) {
    Badge(c, kCentre, 58, Hex(0x2F8FFF));
    const P body{60, 70};
    auto fuse = Polyline({{78, 40}, {86, 30}, {96, 28}}, 3);
    // The neck turns 40 degrees about {75, 43}, the centre of its own rectangle, so it tilts in
    // place and still overlaps the round body. Union gives both one outline. The gradient is
    // centred up and left of the body's centre, which sets the highlight off the middle.
    Inked(c, Union(Circle(body, 25), Rotate(RoundRect(67, 36, 16, 14, 3), {75, 43}, 40)),
          Radial({52, 60}, 34, Hex(0x5A5F78), Hex(0x1E2030)));
    Inked(c, fuse, Solid(Hex(0xC99A5B)), 2.5f, false);
    c.Fill(Ellipse({51, 60}, 8, 5), White(0.55f));
    auto spark = Grow(Polygon(StarPoints({98, 26}, 13, 5, 8)), 1);
    c.Glow(Circle({98, 26}, 4), 14, Hex(0xFFE25A, 0.8f));
    c.Fill(spark, Radial({98, 26}, 14, White(), Hex(0xFFB81F)));
}

void DrawRenew(Canvas& c) {
    Badge(c, kCentre, 58, Hex(0x4CCB3C));
    // Both arcs sweep 135 degrees and start 180 apart, which leaves two equal gaps of 45: from 155
    // to 200, and from 335 round to 20.
    Shape arrows = Union(ArrowArc(kCentre, 28, 200, 335, 7, 14), ArrowArc(kCentre, 28, 20, 155, 7, 14));
    Inked(c, arrows, Vertical(30, White(), 96, Hex(0xE2FFD9)));
}

} // namespace

std::vector<SpriteDef> NewGameSprites() {
    return {{"ico_cx", kIcon, kIcon, DrawBomb},
            {"ico_wy", kIcon, kIcon, DrawTurn},
            {"ico_xz", kIcon, kIcon, DrawRenew}};
}

} // namespace AssetGen
