// The mine board of the province ranking: rock, tunnel and gem-vein tiles, lamps, loose gems,
// the rank plate, the miner's body and pick, and the mine's bottom.
#include "Atlases.h"
#include "Palette.h"
#include "Style.h"

#include <cstdint>

namespace AssetGen {

namespace {

constexpr int kTile = 68; // a 67.5-unit tile with half a pixel to spare

// A small deterministic scatter, so every stone shows the same speckles at every build.
float Hash(int i, int salt) {
    uint32_t x = static_cast<uint32_t>(i) * 2654435761u ^ static_cast<uint32_t>(salt) * 40503u;
    x ^= x >> 13;
    x *= 0x5bd1e995u;
    x ^= x >> 15;
    return static_cast<float>(x & 0xFFFF) / 65535.f;
}

// Rock: an earthy square with a few pebbles and cracks; each kind in its own shade.
void DrawStone(Canvas& c, Rgba base, int salt) {
    auto face = RoundRect(0, 0, kTile, kTile, 3);
    c.Fill(face, Vertical(0, Shade(base, 1.12f), kTile, Shade(base, 0.88f)));
    for (int i = 0; i < 5; ++i) {
        P centre{6 + Hash(i, salt) * 56, 6 + Hash(i, salt + 7) * 56};
        float r = 4 + Hash(i, salt + 3) * 6;
        c.Fill(Ellipse(centre, r * 1.3f, r), Shade(base, 0.72f + 0.4f * Hash(i, salt + 11)));
        c.Fill(Ellipse(centre - P{1.5f, 1.5f}, r * 0.6f, r * 0.4f), WithAlpha(Shade(base, 1.4f), 0.5f));
    }
    c.Stroke(Polyline({{10, 50}, {22, 44}, {30, 52}}, 0.8f), 1.2f, WithAlpha(Shade(base, 0.55f), 0.7f));
}

// Tunnel: the dark dug-out back wall with faint timber grain.
void DrawWall(Canvas& c, Rgba base, bool beam) {
    c.Fill(RoundRect(0, 0, kTile, kTile, 0), Vertical(0, Shade(base, 1.1f), kTile, Shade(base, 0.9f)));
    for (int i = 0; i < 3; ++i) {
        float y = 12 + i * 20;
        c.Fill(Segment({4, y}, {64, y + 3}, 1.2f), WithAlpha(Shade(base, 0.7f), 0.6f));
    }
    if (beam) {
        c.Fill(RoundRect(0, 0, 10, kTile, 2), Vertical(0, Hex(0x8A5A2E), kTile, Hex(0x5E3A1C)));
        c.Fill(RoundRect(0, 0, kTile, 8, 2), Hex(0x7A4E27));
    }
}

// A gem vein: rock with a cut crystal showing through.
void DrawGemVein(Canvas& c, Rgba gem) {
    DrawStone(c, Hex(0x8C6A4A), 91);
    std::vector<P> crystal{{34, 10}, {52, 26}, {44, 56}, {24, 56}, {16, 26}};
    auto shape = Polygon(crystal);
    c.Glow(shape, 6, WithAlpha(Shade(gem, 1.3f), 0.55f));
    Inked(c, shape, Linear({16, 10}, Shade(gem, 1.35f), {52, 56}, Shade(gem, 0.75f)), 2.f, false);
    c.Fill(Polygon({{34, 10}, {44, 26}, {24, 26}}), WithAlpha(White(), 0.45f));
}

// A loose gem lying on the tunnel floor.
void DrawLooseGem(Canvas& c) {
    auto shape = Polygon({{22, 3}, {39, 15}, {22, 35}, {5, 15}});
    c.Shadow(shape, {0, 3}, 3, {0, 0, 0, 0.35f});
    Inked(c, shape, Linear({5, 3}, Hex(0x9CF4FF), {39, 35}, Hex(0x1C8FD8)), 2.f, false);
    c.Fill(Polygon({{22, 3}, {30, 15}, {14, 15}}), White(0.6f));
}

// A miner's lamp: a glowing bulb with its cone of light pointing down, right or up.
void DrawLamp(Canvas& c, P dir) {
    const P centre{48, 48};
    P tip = centre + dir * 44;
    P side{-dir.y, dir.x};
    c.Fill(Polygon({centre + side * 8, tip + side * 30, tip - side * 30, centre - side * 8}),
           Radial(centre, 52, Hex(0xFFF3A8, 0.7f), Hex(0xFFE066, 0.0f)));
    c.Fill(Segment(centre - dir * 30, centre - dir * 14, 3), Hex(0x4A3A2A));
    c.Glow(Circle(centre, 9), 12, Hex(0xFFE98A, 0.8f));
    Inked(c, Circle(centre, 11), Radial(centre - P{3, 3}, 12, White(), Hex(0xFFC928)), 2.f, false);
}

// The rank plate: a wooden board with nails (sliced, the texts sit on it).
void DrawPlate(Canvas& c) {
    auto board = RoundRect(3, 3, 122, 90, 14);
    c.Shadow(board, {0, 4}, 4, {0, 0, 0, 0.4f});
    c.Fill(board, Vertical(3, Hex(0xC98B4E), 93, Hex(0x8E5A2C)));
    for (int i = 0; i < 3; ++i)
        c.Fill(Segment({12, 26.f + i * 22}, {116, 24.f + i * 22}, 1), Hex(0x7A4A22, 0.5f));
    c.Stroke(Grow(board, -2), 3, Hex(0x6B3F1C));
    for (P nail : {P{14, 14}, P{114, 14}, P{14, 82}, P{114, 82}}) c.Fill(Circle(nail, 3.5f), Hex(0xD8D2C4));
}

// The miner without his pick: helmet with its lamp, face, blue overalls, boots.
void DrawMinerBody(Canvas& c) {
    c.Fill(Ellipse({60, 132}, 34, 6), {0, 0, 0, 0.3f});
    Inked(c, RoundRect(40, 110, 16, 20, 5), Solid(Hex(0x3B2A1E)), 2.f, false);
    Inked(c, RoundRect(64, 110, 16, 20, 5), Solid(Hex(0x3B2A1E)), 2.f, false);
    Inked(c, RoundRect(34, 64, 52, 52, 14), Vertical(64, Hex(0x3F7FE0), 116, Hex(0x2A57A8)), 2.5f, false);
    c.Fill(RoundRect(46, 72, 28, 18, 5), Hex(0x5C96EC));
    Inked(c, Circle({60, 46}, 22), Radial({54, 40}, 26, Hex(0xFFD9B8), Hex(0xE9A77A)), 2.5f, false);
    c.Fill(Circle({52, 48}, 2.5f), Outline());
    c.Fill(Circle({68, 48}, 2.5f), Outline());
    c.Fill(Segment({54, 57}, {66, 57}, 1.5f), Hex(0xA8553A));
    Inked(c, Union(Ellipse({60, 30}, 26, 16), RoundRect(30, 30, 60, 8, 4)),
          Vertical(14, Hex(0xFFE066), 38, Hex(0xF0A020)), 2.5f, false);
    c.Glow(Circle({60, 22}, 5), 8, Hex(0xFFF3A8, 0.9f));
    c.Fill(Circle({60, 22}, 5), White());
}

// The pick, drawn upright with its handle's end at the bottom (the bone's pivot).
void DrawPick(Canvas& c) {
    Inked(c, Segment({20, 18}, {20, 76}, 4), Solid(Hex(0x9A6432)), 2.f, false);
    Inked(c, Polygon({{2, 22}, {20, 10}, {38, 22}, {20, 17}}),
          Linear({2, 10}, Hex(0xE4E8EE), {38, 22}, Hex(0x8893A3)), 2.f, false);
}

// The bottom of the mine: bedrock with a darker base (sliced).
void DrawBedrock(Canvas& c) {
    c.Fill(RoundRect(0, 0, 128, 96, 0), Vertical(0, Hex(0x5A4636), 96, Hex(0x2C2019)));
    for (int i = 0; i < 9; ++i)
        c.Fill(Ellipse({8 + Hash(i, 5) * 112, 10 + Hash(i, 9) * 76}, 8, 5), Hex(0x6E5845, 0.7f));
}

} // namespace

std::vector<SpriteDef> NewMainSprites() {
    std::vector<SpriteDef> s;
    const Rgba stones[4] = {Hex(0x9B7653), Hex(0x8A6B4E), Hex(0xA58462), Hex(0x7C6450)};
    for (int i = 0; i < 4; ++i)
        s.push_back({"stone" + std::to_string(i + 1), kTile, kTile,
                     [base = stones[i], salt = i * 17 + 3](Canvas& c) { DrawStone(c, base, salt); }});
    s.push_back({"wall1", kTile, kTile, [](Canvas& c) { DrawWall(c, Hex(0x3A2A22), false); }});
    s.push_back({"wall2", kTile, kTile, [](Canvas& c) { DrawWall(c, Hex(0x33251E), true); }});
    const Rgba gems[4] = {Hex(0xF2434B), Hex(0x4CCB3C), Hex(0x2FB8FF), Hex(0xA55CF0)};
    for (int i = 0; i < 4; ++i)
        s.push_back({"gem" + std::to_string(i + 1), kTile, kTile,
                     [gem = gems[i]](Canvas& c) { DrawGemVein(c, gem); }});
    s.push_back({"lightDown", 96, 96, [](Canvas& c) { DrawLamp(c, {0, 1}); }});
    s.push_back({"lightRight", 96, 96, [](Canvas& c) { DrawLamp(c, {1, 0}); }});
    s.push_back({"lightTop", 96, 96, [](Canvas& c) { DrawLamp(c, {0, -1}); }});
    s.push_back({"gem_loose", 44, 40, DrawLooseGem});
    s.push_back(Sliced("rank_plate", 128, 96, 30, DrawPlate));
    s.push_back({"miner_body", 120, 140, DrawMinerBody});
    SpriteDef pick{"miner_pick", 40, 80, DrawPick};
    pick.pivot[0] = 0.5f;
    pick.pivot[1] = 0.05f;
    s.push_back(pick);
    s.push_back(Sliced("bedrock", 128, 96, 24, DrawBedrock));
    return s;
}

} // namespace AssetGen
