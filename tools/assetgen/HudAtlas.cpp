// The playing HUD and the home screen: plates, item wells and badges, the red-packet
// bar, the play button, the clock icon and the title logo.
#include "Atlases.h"
#include "Palette.h"
#include "Style.h"

#include <tuple>

namespace AssetGen {

namespace {

// A dark translucent plate with a soft light rim, behind counters and labels.
void DrawPlate(Canvas& c) {
    auto body = RoundRect(3, 3, 90, 66, 30);
    c.Fill(body, Vertical(3, Hex(0x0E1436, 0.82f), 69, Hex(0x1A2560, 0.82f)));
    c.Stroke(Grow(body, -1.5f), 2.5f, White(0.16f));
}

// The score plate: a deep blue face in a gold frame.
void DrawScorePlate(Canvas& c) {
    auto frame = RoundRect(4, 4, 232, 112, 48);
    c.Shadow(frame, {0, 5}, 5, {0, 0, 0, 0.35f});
    c.Fill(frame, Vertical(4, Hex(0xFFE27A), 116, Hex(0xE89A1C)));
    auto face = RoundRect(12, 12, 216, 96, 40);
    c.Fill(face, Vertical(12, Hex(0x2B3C96), 108, Hex(0x18226A)));
    c.Fill(Subtract(face, Move(face, {0, 6})), {0, 0, 0, 0.3f});
    c.Stroke(Grow(frame, -1.5f), 2.5f, White(0.5f));
}

// The well an item icon sits in.
void DrawItemWell(Canvas& c) {
    auto well = RoundRect(6, 6, 148, 148, 40);
    c.Shadow(well, {0, 4}, 4, {0, 0, 0, 0.3f});
    c.Fill(well, Vertical(6, Hex(0x3A4FB8), 154, Hex(0x1E2A7A)));
    c.Fill(Subtract(well, Move(well, {0, -6})), White(0.12f));
    c.Stroke(Grow(well, -1.5f), 3, Hex(0x7F95FF, 0.6f));
}

// The count pill on an item well.
void DrawCountBadge(Canvas& c) {
    auto pill = RoundRect(2, 2, 60, 44, 22);
    c.Fill(Grow(pill, 0), White());
    c.Fill(Grow(pill, -3), Vertical(5, Hex(0xFF6B4A), 43, Hex(0xD8202E)));
    Gloss(c, RoundRect(12, 7, 40, 12, 6), 7, 19, 0.45f);
}

// The "add" badge: a green disc with a white plus.
void DrawAddBadge(Canvas& c) {
    Badge(c, {32, 31}, 27, Hex(0x4CCB3C));
    Inked(c, Union(Segment({32, 19}, {32, 43}, 4.5f), Segment({20, 31}, {44, 31}, 4.5f)), Solid(White()), 2,
          false);
}

void DrawRbBarBack(Canvas& c) {
    auto groove = RoundRect(1, 1, 62, 38, 19);
    c.Fill(groove, Hex(0x3A0E22, 0.9f));
    c.Fill(Subtract(groove, Move(groove, {0, 5})), {0, 0, 0, 0.35f});
    c.Stroke(Grow(groove, -1), 2, Hex(0xFFB3A0, 0.35f));
}

void DrawRbBarFill(Canvas& c) {
    auto bar = RoundRect(4, 4, 56, 32, 16);
    c.Fill(bar, Linear({4, 0}, Hex(0xFF4A5A), {60, 0}, Hex(0xFFB020)));
    Gloss(c, RoundRect(12, 8, 40, 10, 5), 8, 18, 0.55f);
    c.Stroke(Grow(bar, -0.75f), 1.5f, Hex(0xB5121F));
}

// The big play button: a green pill with a lip and a gloss; the label is a text on top.
void DrawPlayButton(Canvas& c) {
    auto lip = RoundRect(6, 14, 308, 130, 62);
    c.Shadow(lip, {0, 6}, 6, {0, 0, 0, 0.35f});
    c.Fill(lip, Hex(0x1F7A2A));
    auto face = RoundRect(6, 6, 308, 124, 62);
    c.Fill(face, Vertical(6, Hex(0x8CEB5A), 130, Hex(0x34B53E)));
    Gloss(c, RoundRect(40, 16, 240, 40, 20), 16, 56, 0.55f);
    c.Stroke(Grow(face, -2), 4, White(0.55f));
}

void DrawClock(Canvas& c) {
    auto bells = Union(Circle({24, 22}, 12), Circle({72, 22}, 12));
    auto face = Circle({48, 52}, 34);
    auto feet = Union(Segment({26, 80}, {20, 88}, 4), Segment({70, 80}, {76, 88}, 4));
    Inked(c, Union(Union(bells, face), feet), Solid(Outline()));
    c.Fill(bells, Vertical(10, Hex(0xFFE066), 34, Hex(0xF2A81A)));
    c.Fill(Circle({48, 52}, 31), Vertical(18, Hex(0xFF6B6B), 86, Hex(0xD81E2C)));
    c.Fill(Circle({48, 52}, 24), Vertical(28, White(), 76, Hex(0xF1F4FA)));
    c.Fill(Segment({48, 52}, {48, 35}, 3.5f), Outline());
    c.Fill(Segment({48, 52}, {60, 58}, 3.5f), Outline());
    c.Fill(Circle({48, 52}, 4), Hex(0xD81E2C));
}

// The title art: a small cascade of squares in the piece colours around a lit board corner.
void DrawLogo(Canvas& c) {
    const auto colours = PieceColours();
    auto board = RoundRect(120, 60, 400, 300, 48);
    c.Shadow(board, {0, 10}, 12, {0, 0, 0, 0.35f});
    c.Fill(board, Vertical(60, Hex(0x3A4FB8), 360, Hex(0x1E2A7A)));
    c.Stroke(Grow(board, -2), 4, Hex(0x7F95FF, 0.7f));
    // A 5 × 4 grid of wells, some of them filled with squares.
    const int filled[4][5] = {{-1, 2, 2, -1, 4}, {0, 0, 2, -1, 4}, {-1, 0, 3, 3, 4}, {1, 1, 1, 3, 5}};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 5; ++j) {
            float x = 146 + j * 72.f, y = 82 + i * 66.f;
            auto cell = RoundRect(x, y, 64, 58, 12);
            int k = filled[i][j];
            if (k < 0) {
                c.Fill(cell, Hex(0x141C5A, 0.85f));
                continue;
            }
            Rgba base = colours[k];
            c.Fill(cell, Shade(base, 0.6f));
            auto top = RoundRect(x, y, 64, 52, 12);
            c.Fill(top, Lit(base, y, y + 52));
            Gloss(c, RoundRect(x + 8, y + 5, 48, 14, 7), y + 5, y + 19, 0.55f);
        }
    // Two squares tumbling in from the sides, and sparkles.
    for (auto [at, k, turn] : {std::tuple{P{78, 120}, 5, -18.f}, std::tuple{P{566, 300}, 1, 14.f}}) {
        const P centre = at; // a plain copy: lambdas may not capture structured bindings
        auto sq = Rotate(RoundRect(centre.x - 38, centre.y - 36, 76, 72, 14), centre, turn);
        c.Shadow(sq, {0, 6}, 6, {0, 0, 0, 0.3f});
        c.Fill(Grow(sq, 3), Outline());
        c.Fill(sq, Lit(colours[k], centre.y - 36, centre.y + 36));
        Gloss(c, Intersect(sq, [centre](P p) { return p.y - centre.y + 10; }), centre.y - 36, centre.y, 0.5f);
    }
    for (auto [centre, r] :
         {std::pair{P{560, 70}, 22.f}, std::pair{P{96, 330}, 16.f}, std::pair{P{600, 170}, 12.f}}) {
        c.Glow(Circle(centre, r * 0.2f), r, Hex(0xFFF3B0, 0.8f));
        c.Fill(Grow(Polygon(StarPoints(centre, r, r * 0.3f, 4)), 0.5f), White(0.95f));
    }
}

} // namespace

std::vector<SpriteDef> HudSprites() {
    std::vector<SpriteDef> s;
    s.push_back(Sliced("hud_plate", 96, 72, 30, DrawPlate));
    s.push_back(Sliced("score_plate", 240, 120, 54, DrawScorePlate));
    s.push_back(Sliced("item_well", 160, 160, 48, DrawItemWell));
    s.push_back(Sliced("count_badge", 64, 48, 23, DrawCountBadge));
    s.push_back({"add_badge", 64, 64, DrawAddBadge});
    s.push_back(Sliced("rb_bar_bg", 64, 40, 19, DrawRbBarBack));
    s.push_back(Sliced("rb_bar_fill", 64, 40, 19, DrawRbBarFill));
    s.push_back(Sliced("btn_play", 320, 150, 66, DrawPlayButton));
    s.push_back({"icon_clock", 96, 96, DrawClock});
    s.push_back({"logo", 640, 400, DrawLogo});
    return s;
}

} // namespace AssetGen
