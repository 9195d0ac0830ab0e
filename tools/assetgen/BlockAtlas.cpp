// The board: the placed squares, their light boxes, the empty cell and the frame.
#include "Atlases.h"
#include "Palette.h"
#include "Style.h"

namespace AssetGen {

namespace {

constexpr int kSquareW = 108, kSquareH = 110; // fits the 116 x 118 cell pitch

// A bevelled square: a darker lip along the bottom, a lit face, an inset plate and a gloss.
void DrawSquare(Canvas& c, Rgba base) {
    const float w = kSquareW, h = kSquareH, lip = 9;
    auto body = RoundRect(0.5f, 0.5f, w - 1, h - 1, 18);
    c.Fill(body, Vertical(0, Shade(base, 0.7f), h, Shade(base, 0.48f)));
    auto face = RoundRect(0.5f, 0.5f, w - 1, h - 1 - lip, 18);
    c.Fill(face, Vertical(0, Shade(base, 1.3f), h - lip, Shade(base, 0.94f)));
    auto plate = RoundRect(8, 7, w - 16, h - lip - 15, 12);
    c.Fill(plate, Vertical(7, Shade(base, 1.12f), h - lip - 8, Shade(base, 1.0f)));
    c.Stroke(plate, 1.5f, Vertical(7, White(0.5f), h - lip - 8, WithAlpha(Shade(base, 0.75f), 0.6f)));
    Gloss(c, RoundRect(14, 11, w - 28, 26, 11), 11, 37, 0.6f);
    c.Fill(Circle({22, 19}, 4.5f), White(0.85f));
    c.Stroke(Grow(body, -1), 2, Shade(base, 0.42f));
}

// The shape that tells a colour state apart without its colour (the colour-blind switch): a
// ring, a square, a triangle, a plus, a diamond and a star, white with a dark rim, on the plate.
Shape StateMark(int state) {
    const P c{kSquareW / 2.f, 46};
    switch (state) {
    case 0:
        return RingShape(c, 19, 6.5f);
    case 1:
        return Subtract(RoundRect(c.x - 21, c.y - 21, 42, 42, 4), RoundRect(c.x - 11, c.y - 11, 22, 22, 2));
    case 2:
        return Polygon({{c.x, c.y - 25}, {c.x + 25, c.y + 19}, {c.x - 25, c.y + 19}});
    case 3:
        return Union(Segment({c.x - 22, c.y}, {c.x + 22, c.y}, 7),
                     Segment({c.x, c.y - 22}, {c.x, c.y + 22}, 7));
    case 4:
        return Polygon({{c.x, c.y - 26}, {c.x + 21, c.y}, {c.x, c.y + 26}, {c.x - 21, c.y}});
    default:
        return Polygon(StarPoints(c, 27, 11, 5));
    }
}

void DrawMarkedSquare(Canvas& c, Rgba base, int state) {
    DrawSquare(c, base);
    Shape mark = StateMark(state);
    c.Fill(Grow(mark, 3), Shade(base, 0.3f));
    c.Fill(mark, White(0.96f));
}

// A light box: a bright rim glowing outwards over a faint tint of the colour.
void DrawLightBox(Canvas& c, Rgba base) {
    auto frame = RoundRect(10, 10, kSquareW - 20, kSquareH - 20, 16);
    c.Fill(frame, WithAlpha(Shade(base, 1.3f), 0.22f));
    auto rim = [frame](P p) { return std::fabs(frame(p)) - 3; };
    c.Glow(rim, 10, WithAlpha(Shade(base, 1.2f), 0.75f));
    c.Stroke(frame, 6, Shade(base, 1.15f));
    c.Stroke(frame, 2, White(0.95f));
}

// An empty board cell: a dark well, shaded at the top and lit along the bottom.
void DrawCell(Canvas& c) {
    auto well = RoundRect(2, 2, kSquareW - 4, kSquareH - 4, 14);
    c.Fill(well, Vertical(2, Hex(0x18205E, 0.92f), kSquareH - 2, Hex(0x27358A, 0.92f)));
    c.Fill(Subtract(well, Move(well, {0, 5})), {0, 0, 0, 0.28f});
    c.Fill(Subtract(well, Move(well, {0, -3})), White(0.12f));
}

// The frame round the board: a raised blue rim round a sunken well (sliced).
void DrawBoardFrame(Canvas& c) {
    auto frame = RoundRect(4, 2, 120, 118, 36);
    c.Shadow(frame, {0, 5}, 5, {0, 0, 0, 0.35f});
    c.Fill(frame, Vertical(2, Hex(0x5C79E8), 120, Hex(0x3347AE)));
    c.Stroke(Grow(frame, -1.5f), 2.5f, White(0.35f));
    auto well = RoundRect(14, 12, 100, 98, 26);
    c.Fill(well, Hex(0x1C2568));
    c.Fill(Subtract(well, Move(well, {0, 6})), {0, 0, 0, 0.3f});
    c.Stroke(well, 1.5f, Hex(0x16205A));
}

} // namespace

std::vector<SpriteDef> BlockSprites() {
    std::vector<SpriteDef> sprites;
    sprites.push_back({"sm0", kSquareW, kSquareH, [](Canvas& c) { DrawSquare(c, PieceGrey()); }});
    auto colours = PieceColours();
    for (int i = 0; i < 6; ++i)
        sprites.push_back({"sm" + std::to_string(i + 1), kSquareW, kSquareH,
                           [colour = colours[i]](Canvas& c) { DrawSquare(c, colour); }});
    // The same squares with the mark of their state, for players who tell colours apart badly.
    for (int i = 0; i < 6; ++i)
        sprites.push_back({"sm" + std::to_string(i + 1) + "m", kSquareW, kSquareH,
                           [colour = colours[i], i](Canvas& c) { DrawMarkedSquare(c, colour, i); }});
    for (int i = 0; i < 6; ++i)
        sprites.push_back(Sliced("box" + std::to_string(i + 1), kSquareW, kSquareH, 30,
                                 [colour = colours[i]](Canvas& c) { DrawLightBox(c, colour); }));
    sprites.push_back({"cell", kSquareW, kSquareH, DrawCell});
    sprites.push_back(Sliced("board_bg", 128, 128, 48, DrawBoardFrame));
    return sprites;
}

} // namespace AssetGen
