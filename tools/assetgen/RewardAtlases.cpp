// The pictures of the reward windows: the sign-in day cards, the daily tasks' icons and rows,
// and the red packet's banner, envelope and flying bills.
#include "Atlases.h"
#include "Palette.h"
#include "Style.h"

#include <cmath>

namespace AssetGen {

namespace {

constexpr int kIcon = 96;

SpriteDef SlicedDef(const char* name, int w, int h, float border, void (*draw)(Canvas&)) {
    SpriteDef def{name, w, h, draw};
    for (float& b : def.border) b = border;
    return def;
}

// ---- sign-in

// A day card: a rounded card with a coloured header band for the title.
void DrawDayCard(Canvas& c, Rgba header, Rgba body) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    auto card = RoundRect(3, 3, w - 6, h - 8, 22);
    c.Shadow(card, {0, 4}, 4, {0, 0, 0, 0.28f});
    c.Fill(Grow(card, 2), Outline());
    c.Fill(card, Vertical(3, Shade(body, 1.1f), h - 5, body));
    // The header ends at the slicing border, so a stretched card keeps it as drawn.
    c.Fill(Intersect(card, RoundRect(3, 3, w - 6, 45, 0)), Vertical(3, Shade(header, 1.2f), 48, header));
    c.Stroke(Grow(card, -2), 2, White(0.5f));
}

// The day that can be taken now: gold.
void DrawCanTake(Canvas& c) {
    DrawDayCard(c, Hex(0xF2434B), Hex(0xFFD95A));
}

// Every other day: cool cream.
void DrawWaiting(Canvas& c) {
    DrawDayCard(c, Hex(0x5A6FD8), Hex(0xF4ECDD));
}

// ---- tasks

void IconBadge(Canvas& c, uint32_t colour) {
    Badge(c, {48, 48}, 42, Hex(colour));
}

// Login: a door with a person stepping in.
void DrawLogin(Canvas& c) {
    IconBadge(c, 0x2F8FFF);
    auto door = RoundRect(30, 22, 36, 52, 5);
    Inked(c, door, Vertical(22, Hex(0xFFE27A), 74, Hex(0xF0A020)), 2.5f, false);
    c.Fill(Circle({58, 50}, 3.5f), Outline());
}

// Clear streak: a hammer.
void DrawHammer(Canvas& c) {
    IconBadge(c, 0xFF8A1F);
    auto handle = Rotate(RoundRect(44, 34, 9, 46, 4), {48, 48}, -35);
    Inked(c, handle, Vertical(30, Hex(0xC98A4A), 80, Hex(0x8A5424)), 2.5f, false);
    auto head = Rotate(RoundRect(26, 18, 46, 22, 6), {48, 48}, -35);
    Inked(c, head, Vertical(18, Hex(0xE6EBF5), 40, Hex(0x8C96AE)), 2.5f, false);
}

// Play time: an alarm clock.
void DrawAlarm(Canvas& c) {
    IconBadge(c, 0xA55CF0);
    for (float x : {30.f, 66.f}) Inked(c, Circle({x, 28}, 9), Solid(Gold()), 2.5f, false);
    auto face = Circle({48, 52}, 24);
    Inked(c, face, Solid(White()), 3, false);
    c.Fill(Segment({48, 52}, {48, 38}, 2.5f), Outline());
    c.Fill(Segment({48, 52}, {58, 56}, 2.5f), Outline());
}

// Score: three squares of the board.
void DrawBlocks(Canvas& c) {
    IconBadge(c, 0x4CCB3C);
    const auto colours = PieceColours();
    const P cells[3] = {{26, 48}, {50, 48}, {50, 24}};
    const int picks[3] = {0, 4, 2};
    for (int i = 0; i < 3; ++i) {
        auto square = RoundRect(cells[i].x, cells[i].y, 22, 22, 5);
        Inked(c, square, Lit(colours[picks[i]], cells[i].y, cells[i].y + 22), 2, false);
    }
}

// Videos: a television.
void DrawTelevision(Canvas& c) {
    IconBadge(c, 0xF2434B);
    c.Fill(Segment({38, 20}, {46, 30}, 2), Outline());
    c.Fill(Segment({58, 20}, {50, 30}, 2), Outline());
    auto set = RoundRect(20, 30, 56, 42, 8);
    Inked(c, set, Vertical(30, Hex(0x4A62D8), 72, Hex(0x22307E)), 2.5f, false);
    c.Fill(Polygon({{42, 40}, {42, 62}, {60, 51}}), White());
}

// A task row's card (sliced).
void DrawTaskRow(Canvas& c) {
    auto card = RoundRect(3, 3, 90, 86, 26);
    c.Shadow(card, {0, 4}, 3, {0, 0, 0, 0.22f});
    c.Fill(card, Vertical(3, Hex(0xFFFFFF), 89, Hex(0xF3E7D3)));
    c.Stroke(Grow(card, -1.5f), 2.5f, Hex(0xE4C99A));
}

// ---- red packet

// The open red packet: a red envelope with its gold seal, the flap lifted behind.
void DrawEnvelope(Canvas& c) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    auto flap = Polygon({{14, 120}, {w / 2, 8}, {w - 14, 120}});
    c.Fill(Grow(flap, 4), Outline());
    c.Fill(flap, Vertical(8, Hex(0xE02A36), 120, Hex(0xA3101C)));
    auto body = RoundRect(10, 96, w - 20, h - 110, 30);
    c.Shadow(body, {0, 6}, 6, {0, 0, 0, 0.35f});
    c.Fill(Grow(body, 4), Outline());
    c.Fill(body, Vertical(96, Hex(0xFF5A5A), h - 14, Hex(0xD81E2C)));
    c.Fill(Intersect(body, Ellipse({w / 2, 96}, w * 0.62f, 70)), Hex(0xC0142A));
    const P seal{w / 2, 166};
    c.Fill(Circle(seal, 44), Outline());
    c.Fill(Circle(seal, 40), Vertical(seal.y - 40, Hex(0xFFEB8A), seal.y + 40, Hex(0xF2A81A)));
    c.Stroke(Circle(seal, 31), 3, Hex(0xC27A08));
    c.Fill(Polygon(StarPoints(seal, 20, 8.5f, 5)), Hex(0xC27A08));
}

// A flying bill.
void DrawBill(Canvas& c) {
    auto bill = RoundRect(4, 4, 112, 56, 8);
    Inked(c, bill, Vertical(4, Hex(0xFF8A8A), 60, Hex(0xE0303C)), 2.5f);
    c.Stroke(RoundRect(12, 11, 96, 42, 5), 2, White(0.6f));
    c.Fill(Circle({60, 32}, 13), White(0.85f));
    c.Fill(Circle({60, 32}, 9), Hex(0xE0303C));
}

// The banner across the screen: a gold-edged red band.
void DrawBanner(Canvas& c) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    c.Fill(RoundRect(0, 12, w, h - 24, 0), Vertical(12, Hex(0xF23A46, 0.95f), h - 12, Hex(0xA8101E, 0.95f)));
    c.Fill(RoundRect(0, 6, w, 8, 0), Gold());
    c.Fill(RoundRect(0, h - 14, w, 8, 0), Gold());
}

// One gold disc of the title row, behind a letter.
void DrawTitleCoin(Canvas& c) {
    auto coin = Circle({56, 56}, 50);
    Inked(c, coin, Vertical(6, Hex(0xFFE66B), 106, Hex(0xF2A81A)), 4);
    c.Stroke(Circle({56, 56}, 40), 3, Hex(0xD98A0A));
    Gloss(c, Intersect(coin, Ellipse({46, 30}, 32, 18)), 12, 48, 0.45f);
}

} // namespace

std::vector<SpriteDef> SignInSprites() {
    return {SlicedDef("yxz", 120, 160, 48, DrawCanTake), SlicedDef("wxz", 120, 160, 48, DrawWaiting)};
}

std::vector<SpriteDef> TaskSprites() {
    return {{"icon_dl", kIcon, kIcon, DrawLogin},
            {"icon_chuizi", kIcon, kIcon, DrawHammer},
            {"icon_maozhong", kIcon, kIcon, DrawAlarm},
            {"icon_fk", kIcon, kIcon, DrawBlocks},
            {"icon_dianshihaixuan", kIcon, kIcon, DrawTelevision},
            SlicedDef("task_row", 96, 92, 34, DrawTaskRow)};
}

std::vector<SpriteDef> RedPacketSprites() {
    return {{"envelope", 360, 440, DrawEnvelope},
            {"bill", 120, 64, DrawBill},
            SlicedDef("banner", 64, 200, 20, DrawBanner),
            {"title_coin", 112, 112, DrawTitleCoin}};
}

} // namespace AssetGen
