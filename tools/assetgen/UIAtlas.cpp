// The interface kit: panels, buttons, bars, icons and the effect sprites.
#include "Atlases.h"
#include "Palette.h"
#include "Style.h"

namespace AssetGen {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kIcon = 96;

// Joins the three lists in order into one outline. The first is taken by value, so it can be
// extended without touching the caller's list.
std::vector<P> Join3(std::vector<P> a, const std::vector<P>& b, const std::vector<P>& c) {
    a.insert(a.end(), b.begin(), b.end());
    a.insert(a.end(), c.begin(), c.end());
    return a;
}

// ---- panels, buttons, bars (all sliced) ----

void DrawPanel(Canvas& c) {
    // The body ends at y = 87 on a 96-pixel canvas, which leaves 9 pixels for the shadow that
    // falls 4 pixels below it.
    auto body = RoundRect(4, 3, 88, 84, 28);
    c.Shadow(body, {0, 4}, 4, {0, 0, 0, 0.25f});
    c.Fill(body, Vertical(3, Hex(0xFFFDF6), 87, Hex(0xF6E9D2)));
    c.Stroke(Grow(body, -1.5f), 3, Hex(0xE4C99A));
}

void DrawDarkPanel(Canvas& c) {
    auto body = RoundRect(2, 2, 76, 76, 24);
    c.Fill(body, Hex(0x141A3C, 0.78f));
    c.Stroke(Grow(body, -1), 2, White(0.12f));
}

void DrawDialog(Canvas& c) {
    auto frame = RoundRect(6, 4, 148, 146, 44);
    c.Shadow(frame, {0, 6}, 5, {0, 0, 0, 0.3f});
    c.Fill(frame, Vertical(4, Hex(0xFFD95A), 150, Hex(0xF0A020)));
    c.Stroke(Grow(frame, -1.5f), 3, White(0.6f));
    auto body = RoundRect(16, 14, 128, 126, 34);
    c.Fill(body, Vertical(14, Hex(0xFFFDF7), 140, Hex(0xFBEFD9)));
    // Taking away a copy moved down by 4 leaves a thin sliver along the upper edge. Darkened, it
    // reads as the frame's shadow on the inset page.
    c.Fill(Subtract(body, Move(body, {0, 4})), {0, 0, 0, 0.1f});
}

SpriteDef Button(const char* name, uint32_t colour) {
    // The lambda keeps its own copy of the colour because it runs after this function has
    // returned. The face ends at y = 84 and the darker lip at y = 94, so 10 pixels of lip show
    // below as the button's thickness.
    SpriteDef def{name, 160, 100, [base = Hex(colour)](Canvas& c) {
                      auto lip = RoundRect(4, 8, 152, 86, 32);
                      c.Shadow(lip, {0, 3}, 3, {0, 0, 0, 0.3f});
                      c.Fill(lip, Shade(base, 0.62f));
                      auto face = RoundRect(4, 4, 152, 80, 32);
                      c.Fill(face, Vertical(4, Shade(base, 1.25f), 84, Shade(base, 0.95f)));
                      Gloss(c, RoundRect(18, 10, 124, 26, 13), 10, 36, 0.5f);
                      c.Stroke(Grow(face, -1.5f), 2.5f, White(0.35f));
                  }};
    // The corners have a radius of 32 and start at x = 4, so they end at 36, within the 48-pixel
    // border. The gloss ends its curve at 31, also inside, so stretching the middle does not bend
    // either.
    const float border[4] = {48, 44, 48, 40};
    std::copy(std::begin(border), std::end(border), def.border);
    return def;
}

SpriteDef Bar(const char* name, void (*draw)(Canvas&)) {
    SpriteDef def{name, 64, 36, draw};
    // The borders must leave something to stretch: 18 + 18 of 64 leaves 28 pixels, and 17 + 17 of
    // 36 leaves 2.
    const float border[4] = {18, 17, 18, 17};
    std::copy(std::begin(border), std::end(border), def.border);
    return def;
}

void DrawBarBack(Canvas& c) {
    // A radius of half the height makes the ends full half circles; a change of height needs a new
    // radius.
    auto groove = RoundRect(1, 1, 62, 34, 17);
    c.Fill(groove, Hex(0x1B2350, 0.85f));
    c.Fill(Subtract(groove, Move(groove, {0, 4})), {0, 0, 0, 0.3f});
    c.Stroke(Grow(groove, -1), 2, White(0.1f));
}

void DrawBarFill(Canvas& c) {
    // Inset by 2 pixels on each side from the groove in DrawBarBack (3 to 61 against 1 to 63), so
    // when both are drawn at one size the groove shows as a rim.
    auto bar = RoundRect(3, 3, 58, 30, 15);
    c.Fill(bar, Vertical(3, Hex(0xFFE066), 33, Hex(0xFF9A1F)));
    Gloss(c, RoundRect(10, 6, 44, 9, 4.5f), 6, 15, 0.6f);
    c.Stroke(Grow(bar, -0.75f), 1.5f, Hex(0xD9700F));
}

// ---- icons, 96 x 96, inked and lit from above ----

void DrawDiamond(Canvas& c) {
    // The facets below reuse these corners. The upper strip spans y = 24 to 40, and three
    // triangles split the lower part at x = 34 and 62 and meet at the tip (48, 84), so moving a
    // corner here means moving it in the facets as well.
    std::vector<P> gem = {{26, 24}, {70, 24}, {86, 40}, {48, 84}, {10, 40}};
    Inked(c, Polygon(gem), Vertical(24, Hex(0x9AF0FF), 84, Hex(0x2F8FFF)));
    c.Fill(Polygon({{26, 24}, {70, 24}, {86, 40}, {10, 40}}), Hex(0xC9F7FF, 0.85f));
    c.Fill(Polygon({{10, 40}, {34, 40}, {48, 84}}), Hex(0x1F6FE0, 0.45f));
    c.Fill(Polygon({{62, 40}, {86, 40}, {48, 84}}), White(0.3f));
    c.Fill(Polygon({{34, 40}, {62, 40}, {48, 84}}), Hex(0x6FD8FF, 0.35f));
    c.Fill(Grow(Polygon(StarPoints({30, 31}, 7, 1.8f, 4)), 0.5f), White(0.95f));
}

void DrawRedPacket(Canvas& c) {
    auto body = RoundRect(20, 10, 56, 76, 9);
    Inked(c, body, Vertical(10, Hex(0xFF5A5A), 86, Hex(0xD81E2C)));
    // The ellipse is wider than the packet, so it is clipped to the body to form the flap. Its
    // lowest point is y = 46, the centre of the seal that is painted over it.
    c.Fill(Intersect(body, Ellipse({48, 22}, 36, 24)), Hex(0xB5121F));
    c.Stroke(Intersect(Grow(body, -1), Ellipse({48, 22}, 36, 24)), 2, Hex(0x8E0D18, 0.6f));
    auto seal = Circle({48, 46}, 11);
    c.Fill(Grow(seal, 2.5f), Outline());
    c.Fill(seal, Vertical(35, Hex(0xFFEB8A), 57, Hex(0xF2A81A)));
    c.Fill(RoundRect(44, 42, 8, 8, 1.5f), Hex(0xC27A08));
}

void DrawCoin(Canvas& c) {
    auto coin = Circle({48, 46}, 34);
    Inked(c, coin, Vertical(12, Hex(0xFFE66B), 80, Hex(0xF2A81A)));
    c.Stroke(Circle({48, 46}, 27), 3, Hex(0xD98A0A));
    auto star = Grow(Polygon(StarPoints({48, 47}, 17, 7.5f, 5)), 1.5f);
    c.Fill(Move(star, {0, 1.5f}), Hex(0xC27A08, 0.7f));
    c.Fill(star, Vertical(28, Hex(0xFFF3B0), 66, Hex(0xFFC928)));
    Gloss(c, Intersect(coin, Ellipse({40, 30}, 22, 13)), 17, 43, 0.45f);
}

void DrawStar(Canvas& c) {
    auto star = Grow(Polygon(StarPoints({48, 50}, 36, 15.5f, 5)), 3);
    Inked(c, star, Vertical(12, Hex(0xFFF08A), 86, Hex(0xFFB300)));
    c.Fill(Intersect(star, Polygon({{0, 0}, {96, 0}, {0, 70}})), White(0.22f));
}

void DrawClose(Canvas& c) {
    // The badge brings its own shadow, so the cross is inked without one. Its two strokes are
    // joined first; inked one by one, the rim of the second would cut across the first.
    Badge(c, {48, 46}, 36, Hex(0xF2434B));
    Inked(c, Union(Segment({35, 33}, {61, 59}, 6), Segment({61, 33}, {35, 59}, 6)), Solid(White()), 2.5f,
          false);
}

void DrawSettings(Canvas& c) {
    std::vector<P> gear;
    // Eight teeth of four points each give 32 points in angular order. The tooth at 0 degrees goes
    // from radius 27 at -15 to 38 at -9, stays at 38 until 9 and returns to 27 at 15; the next
    // begins at 30, which leaves a 15-degree valley.
    for (int i = 0; i < 8; ++i) {
        float centre = i * 45.f;
        for (auto [da, r] : {std::pair{-15.f, 27.f}, {-9.f, 38.f}, {9.f, 38.f}, {15.f, 27.f}}) {
            float a = (centre + da) * kPi / 180;
            gear.push_back({48 + r * std::cos(a), 47 + r * std::sin(a)});
        }
    }
    auto shape = Subtract(Grow(Grow(Polygon(gear), -2), 2), Circle({48, 47}, 11));
    // The hole is already cut out here, so the ink rim also runs around its inside.
    Inked(c, shape, Vertical(9, Hex(0xB7C6E6), 85, Hex(0x5D6F99)));
    c.Stroke(Circle({48, 47}, 11), 2, Hex(0x3D4A6E, 0.6f));
}

void DrawHome(Canvas& c) {
    auto roof = Grow(Polygon({{48, 12}, {86, 46}, {10, 46}}), 2);
    auto body = RoundRect(22, 40, 52, 44, 5);
    auto chimney = RoundRect(63, 16, 11, 22, 2);
    // The joined silhouette is painted wholly in ink and the parts are coloured on top, so the rim
    // follows the outside only. The roof is filled last of the three to cover the chimney's foot
    // and the top edge of the wall.
    Inked(c, Union(Union(roof, body), chimney), Solid(Outline()));
    c.Fill(body, Vertical(40, Hex(0xFFF6E4), 84, Hex(0xF3DDB4)));
    c.Fill(chimney, Hex(0xC7553A));
    c.Fill(roof, Vertical(10, Hex(0xFF8A5C), 48, Hex(0xE5482C)));
    c.Fill(RoundRect(40, 58, 16, 26, 4), Vertical(58, Hex(0xC8814B), 84, Hex(0x96562A)));
    // A shape is a function of the point that is negative inside. This one is negative above y =
    // 30, since y grows downwards, so the intersection keeps the peak of the roof.
    Gloss(c, Intersect(roof, [](P p) { return p.y - 30; }), 12, 30, 0.4f);
}

void DrawSound(Canvas& c) {
    auto speaker = Grow(Polygon({{16, 38}, {30, 38}, {46, 22}, {46, 72}, {30, 56}, {16, 56}}), 3);
    // Both arcs are centred on (46, 47), halfway down the speaker's open edge from 22 to 72, so
    // the waves seem to leave its middle.
    auto waves = Union(Polyline(ArcPoints({46, 47}, 16, 16, -45, 45, 16), 4),
                       Polyline(ArcPoints({46, 47}, 29, 29, -48, 48, 20), 4));
    Inked(c, Union(speaker, waves), Vertical(18, Hex(0x8CC8FF), 78, Hex(0x2F8FFF)));
}

void DrawMusic(Canvas& c) {
    auto heads = Union(Rotate(Ellipse({31, 70}, 12, 8.5f), {31, 70}, -20),
                       Rotate(Ellipse({67, 62}, 12, 8.5f), {67, 62}, -20));
    // The stems end at x = 43 and 79, the right edges of the unrotated heads (31 + 12 and 67 +
    // 12), and reach down to the head centres at y = 70 and 62. Moving a head means moving its
    // stem.
    auto stems = Union(RoundRect(37, 24, 6, 46, 2), RoundRect(73, 16, 6, 46, 2));
    auto beam = Polygon({{37, 22}, {79, 12}, {79, 26}, {37, 36}});
    Inked(c, Union(heads, Union(stems, beam)), Vertical(12, Hex(0xD7A8FF), 82, Hex(0x8A3FE0)));
}

void DrawGift(Canvas& c) {
    auto box = RoundRect(18, 44, 60, 40, 5);
    auto lid = RoundRect(13, 32, 70, 16, 4);
    auto bow = Union(RingShape({35, 24}, 9, 3.5f), RingShape({61, 24}, 9, 3.5f));
    Inked(c, Union(Union(box, lid), bow), Solid(Outline()));
    c.Fill(box, Vertical(44, Hex(0xFF5A5A), 84, Hex(0xD81E2C)));
    c.Fill(lid, Vertical(32, Hex(0xFF7A7A), 48, Hex(0xE8323F)));
    // The ribbon spans y = 32 to 84, over lid and box alike, so it has to follow both fills. The
    // knot comes last to cover the place where ribbon and loops meet.
    c.Fill(RoundRect(42, 32, 12, 52, 1), Vertical(32, Hex(0xFFEB8A), 84, Hex(0xF2A81A)));
    c.Fill(bow, Hex(0xFFC928));
    c.Fill(Circle({48, 29}, 6), Hex(0xFFD95A));
}

void DrawTask(Canvas& c) {
    auto board = RoundRect(18, 14, 60, 74, 8);
    Inked(c, board, Vertical(14, Hex(0xE2A265), 88, Hex(0xB9773F)));
    c.Fill(RoundRect(25, 23, 46, 58, 4), Hex(0xFFFDF6));
    // The clip straddles the board's top edge at y = 14, so it is drawn after the board and needs
    // an ink rim of its own.
    auto clip = RoundRect(34, 8, 28, 14, 5);
    c.Fill(Grow(clip, 2.5f), Outline());
    c.Fill(clip, Vertical(8, Hex(0xD5DCEA), 22, Hex(0x8F9AB3)));
    for (int i = 0; i < 3; ++i) {
        // The rows fall at y = 37, 52 and 67, inside the paper that runs from 23 to 81; a fourth
        // at 82 would miss it.
        float y = 37 + i * 15.f;
        c.Fill(Polyline({{30, y}, {33.5f, y + 3.5f}, {39, y - 3}}, 2), Hex(0x3FBF4A));
        c.Fill(Segment({45, y}, {64, y}, 2.5f), Hex(0x8F9AB3));
    }
}

void DrawSign(Canvas& c) {
    auto page = RoundRect(14, 20, 68, 64, 9);
    Inked(c, page, Solid(Hex(0xFFFDF6)));
    // Clipping the page itself at y = 38 lets the red header keep the page's rounded top corners.
    c.Fill(Intersect(page, [](P p) { return p.y - 38; }), Vertical(20, Hex(0xFF6B6B), 38, Hex(0xE8323F)));
    for (float x : {28.f, 60.f}) {
        auto ring = RoundRect(x, 11, 8, 20, 4);
        c.Fill(Grow(ring, 2.5f), Outline());
        c.Fill(ring, Vertical(11, Hex(0xD5DCEA), 31, Hex(0x8F9AB3)));
    }
    auto tick = Polyline({{32, 60}, {44, 71}, {66, 47}}, 5);
    c.Fill(Grow(tick, 2), Hex(0x1F7A2A));
    c.Fill(tick, Hex(0x4CCB3C));
}

void DrawRank(Canvas& c) {
    // The ellipse is centred on the rim at y = 14 and only its lower half is kept, which makes a
    // flat-topped bowl down to y = 54. The stem starts at 50, so the two overlap without a gap.
    auto cup = Intersect(Ellipse({48, 14}, 25, 40), [](P p) { return 14 - p.y; });
    auto handles = Union(Intersect(RingShape({24, 30}, 10, 3.5f), [](P p) { return p.x - 28; }),
                         Intersect(RingShape({72, 30}, 10, 3.5f), [](P p) { return 68 - p.x; }));
    auto stand =
        Union(RoundRect(43, 50, 10, 16, 2), Union(RoundRect(31, 64, 34, 9, 3), RoundRect(26, 72, 44, 12, 3)));
    Shape trophy = Union(Union(cup, handles), stand);
    Inked(c, trophy, Vertical(14, Hex(0xFFF08A), 84, Hex(0xF2A81A)));
    c.Fill(Grow(Polygon(StarPoints({48, 31}, 10, 4.2f, 5)), 1), White(0.9f));
    Gloss(c, Intersect(cup, Ellipse({38, 24}, 8, 12)), 14, 36, 0.5f);
}

void DrawLock(Canvas& c) {
    // With y growing downwards, 180 to 360 degrees passes over the top, from (32, 34) through (48,
    // 18) to (64, 34). The added points extend both legs to y = 48, behind the body that starts at
    // 42 and is painted later.
    auto shackle = Polyline(Join3({{32, 48}}, ArcPoints({48, 34}, 16, 16, 180, 360, 24), {{64, 48}}), 5.5f);
    auto body = RoundRect(20, 42, 56, 44, 10);
    Inked(c, Union(shackle, body), Solid(Outline()));
    c.Fill(shackle, Vertical(12, Hex(0xE3E8F2), 48, Hex(0x9AA4BA)));
    c.Fill(body, Vertical(42, Hex(0xFFE066), 86, Hex(0xF2A81A)));
    c.Fill(Union(Circle({48, 60}, 6), Polygon({{45, 62}, {51, 62}, {53, 75}, {43, 75}})), Hex(0x6B4A12));
    Gloss(c, RoundRect(26, 46, 44, 12, 6), 46, 58, 0.45f);
}

void DrawCheck(Canvas& c) {
    Badge(c, {48, 46}, 36, Hex(0x4CCB3C));
    Inked(c, Polyline({{32, 47}, {43, 58}, {64, 35}}, 6), Solid(White()), 2.5f, false);
}

// ---- the tutorial hand and the effect sprites ----

void DrawHand(Canvas& c) {
    // The fingertip is the top of this rectangle, at x = 58 and y = 6. The pivot in UISprites is
    // built from those two numbers and must change with them.
    auto finger = RoundRect(46, 6, 24, 66, 12);
    auto palm = RoundRect(30, 50, 66, 58, 20);
    auto knuckles = Union(RoundRect(68, 48, 24, 26, 12), RoundRect(70, 66, 24, 24, 12));
    auto thumb = Segment({38, 84}, {22, 62}, 11);
    Shape hand = Union(Union(finger, palm), Union(knuckles, thumb));
    auto cuff = RoundRect(34, 104, 58, 26, 7);
    Inked(c, Union(hand, cuff), Solid(Outline()), 3.5f);
    c.Fill(hand, Vertical(6, White(), 108, Hex(0xE3E8F2)));
    c.Fill(cuff, Vertical(104, Hex(0x5CA8FF), 130, Hex(0x2F6FE0)));
    for (P a : {P{76, 62}, P{78, 79}}) c.Fill(Segment(a, {a.x + 9, a.y}, 1.5f), Hex(0xB5BDCF));
}

// Alpha falling from the centre outwards; tinted by the renderer.
Paint Fade(P centre, float radius, float power) {
    return [=](P p) {
        // Beyond the radius t would be negative, and raising that to a fractional power gives no
        // number, so it is held at 0. With radius 64 and power 2, a point 32 pixels out gets 0.5
        // squared, an alpha of 0.25.
        float t = 1 - Length(p - centre) / radius;
        t = t < 0 ? 0 : t;
        return Rgba{1, 1, 1, std::pow(t, power)};
    };
}

// A soft white cloud, lighter at the top; the scene draws it half transparent.
void DrawCloud(Canvas& c) {
    // The puffs are joined into one shape so that a single gradient runs across the whole cloud;
    // the rounded bar fills the gaps between them at the bottom.
    Shape puffs = Union(Union(Circle({72, 84}, 42), Circle({128, 62}, 54)),
                        Union(Circle({186, 80}, 40), RoundRect(36, 78, 186, 44, 22)));
    c.Fill(puffs, Vertical(8, White(), 124, Hex(0xD8E6F7)));
}

void DrawGlow(Canvas& c) {
    c.Fill(Circle({64, 64}, 64), Fade({64, 64}, 64, 2));
}

void DrawFirework(Canvas& c) {
    const P centre{64, 64};
    Shape rays;
    for (int i = 0; i < 16; ++i) {
        float a = i * 22.5f * kPi / 180;
        P dir{std::cos(a), std::sin(a)};
        // Long and short rays alternate. A long one carries a dot centred at 56 + 5 = 61 with
        // radius 3, so it just reaches the edge of the 128-pixel canvas, 64 from the centre.
        float reach = i % 2 == 0 ? 56.f : 44.f;
        Shape ray = Union(Segment(centre + dir * 16, centre + dir * reach, 2.4f),
                          Circle(centre + dir * (reach + 5), 3));
        // On the first pass there is nothing to join, so the ray itself starts the shape.
        rays = rays ? Union(rays, ray) : ray;
    }
    // The fade radius of 66 lies past the outermost dots, so they stay visible: at 61 pixels the
    // alpha is still about 0.21.
    c.Fill(rays, Fade(centre, 66, 0.6f));
    c.Fill(Circle(centre, 12), Fade(centre, 12, 0.8f));
}

void DrawStarParticle(Canvas& c) {
    c.Fill(Circle({24, 24}, 14), Fade({24, 24}, 14, 2));
    // The glow is painted first and the star over it. The star's lower power of 0.5 keeps its arms
    // bright for longer, while the glow dies away quickly.
    c.Fill(Grow(Polygon(StarPoints({24, 24}, 22, 4.5f, 4)), 0.5f), Fade({24, 24}, 23, 0.5f));
}

void DrawRedDot(Canvas& c) {
    c.Fill(Circle({16, 16}, 14), White());
    // The smaller radius leaves a white ring 2.5 pixels wide.
    c.Fill(Circle({16, 16}, 11.5f), Vertical(4, Hex(0xFF6B6B), 28, Hex(0xE0202E)));
}

} // namespace

std::vector<SpriteDef> UISprites() {
    std::vector<SpriteDef> s;
    s.push_back(Sliced("panel", 96, 96, 36, DrawPanel));
    s.push_back(Sliced("panel_dark", 80, 80, 28, DrawDarkPanel));
    s.push_back(Sliced("dialog", 160, 160, 64, DrawDialog));
    s.push_back(Button("btn_green", 0x3FC84A));
    s.push_back(Button("btn_yellow", 0xFFC21A));
    s.push_back(Button("btn_blue", 0x2F8FFF));
    s.push_back(Button("btn_red", 0xF2434B));
    s.push_back(Button("btn_grey", 0xA3AAB8));
    s.push_back(Bar("bar_bg", DrawBarBack));
    s.push_back(Bar("bar_fill", DrawBarFill));
    const std::pair<const char*, void (*)(Canvas&)> icons[] = {
        {"icon_diamond", DrawDiamond}, {"icon_redpacket", DrawRedPacket}, {"icon_coin", DrawCoin},
        {"icon_star", DrawStar},       {"icon_close", DrawClose},         {"icon_settings", DrawSettings},
        {"icon_home", DrawHome},       {"icon_sound", DrawSound},         {"icon_music", DrawMusic},
        {"icon_gift", DrawGift},       {"icon_task", DrawTask},           {"icon_sign", DrawSign},
        {"icon_rank", DrawRank},       {"icon_lock", DrawLock},           {"icon_check", DrawCheck},
    };
    for (auto [name, draw] : icons) s.push_back({name, kIcon, kIcon, draw});
    SpriteDef hand{"hand", 120, 140, DrawHand};
    hand.pivot[0] = 58.f / 120; // the fingertip, so the hand points where it is put
    // The pivot is a fraction of the sprite, with y counted from the bottom: 6 pixels below the
    // top of 140 gives about 0.957.
    hand.pivot[1] = 1 - 6.f / 140;
    s.push_back(hand);
    s.push_back({"mask_round", 128, 128, [](Canvas& c) { c.Fill(Circle({64, 64}, 63.5f), White()); }});
    // The constant -1 counts every point as inside, so the whole square is filled up to its edges.
    s.push_back({"white", 8, 8, [](Canvas& c) { c.Fill([](P) { return -1.f; }, White()); }});
    s.push_back({"red_dot", 32, 32, DrawRedDot});
    s.push_back({"glow", 128, 128, DrawGlow});
    s.push_back({"cloud", 256, 128, DrawCloud});
    s.push_back({"firework", 128, 128, DrawFirework});
    s.push_back({"star_particle", 48, 48, DrawStarParticle});
    return s;
}

} // namespace AssetGen
