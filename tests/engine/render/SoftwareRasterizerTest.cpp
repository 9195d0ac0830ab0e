#include "engine/render/SoftwareRasterizer.h"
#include "engine/assets/Sprite.h"
#include "engine/render/DrawList.h"
#include "tests/engine/render/RenderTestKit.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <numbers>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

using namespace Engine;
using namespace RenderTest;

namespace {

// Source-over of a straight colour onto an opaque one, rounded once.
Rgba Over(Rgba src, Rgba dst) {
    auto mix = [&](int s, int d) { return (s * src.a + d * (255 - src.a) + 127) / 255; };
    return {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), 255};
}

const Rgba kBlack{0, 0, 0, 255}, kWhite{255, 255, 255, 255}, kRed{255, 0, 0, 255};

// Numbers in [lo, hi) from a seed, the same on every platform, for scenes of many shapes.
struct Spread {
    uint32_t seed;
    float operator()(float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1 << 24);
    }
};

// A rasteriser with the letterbox of its picture.
struct Picture {
    SoftwareRasterizer raster;
    CanvasViewport viewport;

    Picture(int w, int h, int threads = 1) : raster(w, h, threads), viewport(CanvasViewport::Fit(w, h)) {}
    void Draw(const DrawList& list) { raster.Draw(list, viewport); }
    Rgba At(int x, int y) const {
        uint8_t b[4];
        std::memcpy(b, &raster.pixels()[static_cast<size_t>(y) * raster.width() + x], 4);
        return {b[0], b[1], b[2], b[3]};
    }
    Rgba AtCanvas(Vector2 canvas) const {
        Vector2 p = viewport.CanvasToPixel(canvas);
        return At(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    Vector2 CentreOf(int x, int y) const { return viewport.PixelToCanvas({x + 0.5f, y + 0.5f}); }
};

std::shared_ptr<SpritePage> Plain(Rgba c) {
    return PageOf(4, 4, [c](int, int) { return c; });
}

// A point turned counter-clockwise about the origin.
Vector2 Turned(Vector2 local, float degrees) {
    const float a = degrees * std::numbers::pi_v<float> / 180, c = std::cos(a), s = std::sin(a);
    return {local.x * c - local.y * s, local.x * s + local.y * c};
}
// A square of side 2 * half about `centre`, turned counter-clockwise by `degrees`.
void TurnedQuad(DrawList& list, const std::shared_ptr<SpritePage>& page, Vector2 centre, float half,
                float degrees, Color c) {
    const Vector2 local[4] = {{-half, -half}, {-half, half}, {half, half}, {half, -half}};
    Vector2 corners[4];
    for (int i = 0; i < 4; ++i) corners[i] = centre + Turned(local[i], degrees);
    list.AddQuad(page, corners, 0, 0, 1, 1, c);
}

} // namespace

TEST(SoftwareRasterizer, BlendsAHalfTransparentQuadOverAColourOnEveryPath) {
    const Rgba background{26, 38, 77, 255}; // Color(0.1, 0.15, 0.3)
    const Rgba expected = Over({255, 128, 0, 128}, background);
    struct Case {
        const char* name;
        std::shared_ptr<SpritePage> page;
        Color tint;
        float degrees;
    };
    const Color halfOrange(1, 0.5f, 0, 0.5f), orange(1, 0.5f, 0, 1);
    for (const Case& c : {
             Case{"plain", nullptr, halfOrange, 0},
             Case{"plain, turned", nullptr, halfOrange, 30},
             Case{"white page, tinted", Plain(kWhite), halfOrange, 0},
             Case{"white page, tinted, turned", Plain(kWhite), halfOrange, 30},
             Case{"coverage page (text), tinted", Plain({255, 255, 255, 128}), orange, 0},
             Case{"coverage page (text), tinted, turned", Plain({255, 255, 255, 128}), orange, 30},
             Case{"half-transparent page", Plain({255, 128, 0, 128}), Color::white(), 0},
             Case{"half-transparent page, turned", Plain({255, 128, 0, 128}), Color::white(), 30},
             Case{"opaque page at half alpha", Plain({255, 128, 0, 255}), Color(1, 1, 1, 0.5f), 0},
         }) {
        Picture pic(216, 384);
        DrawList list;
        Quad(list, nullptr, Rect(-540, -960, 1080, 1920), Color(0.1f, 0.15f, 0.3f));
        TurnedQuad(list, c.page, {0, 0}, 200, c.degrees, c.tint);
        pic.Draw(list);
        EXPECT_TRUE(Near(pic.AtCanvas({0, 0}), expected, 1)) << c.name << ": " << pic.AtCanvas({0, 0});
        EXPECT_TRUE(Near(pic.AtCanvas({100, -100}), expected, 1))
            << c.name << ": " << pic.AtCanvas({100, -100});
        EXPECT_EQ(pic.AtCanvas({0, 400}), background) << c.name;
    }
}

TEST(SoftwareRasterizer, ClipsToTheBatchRectangleByPixelCentres) {
    struct Case {
        const char* name;
        int w, h;
        Rect clip;
        std::function<void(DrawList&)> draw;
    };
    const Rect inner(-300, -700, 600, 250);
    auto plain = [](DrawList& l) { Quad(l, nullptr, Rect(-2000, -2000, 4000, 4000), Color::white()); };
    auto textured = [](DrawList& l) {
        Quad(l, Plain(kWhite), Rect(-1000, -1000, 2000, 2000), Color::white());
    };
    auto turned = [](DrawList& l) { TurnedQuad(l, nullptr, {0, -575}, 800, 30, Color::white()); };
    for (const Case& c : {
             Case{"plain", 216, 384, inner, plain}, Case{"textured", 216, 384, inner, textured},
             Case{"turned", 216, 384, inner, turned},
             Case{"off the edge", 216, 384, Rect(-700, 800, 400, 400), plain},
             Case{"into the bars", 400, 192, Rect(-700, -100, 900, 200), plain}, // canvas: x 146..254
         }) {
        Picture pic(c.w, c.h);
        DrawList list;
        list.PushClip(c.clip);
        c.draw(list);
        list.PopClip();
        pic.Draw(list);
        PixelRect r = pic.viewport.CanvasToPixelRect(c.clip);
        const PixelRect canvas = pic.viewport.canvasPixels();
        const int x0 = std::max(r.x, canvas.x), x1 = std::min(r.x + r.w, canvas.x + canvas.w);
        const int y0 = std::max(r.y, canvas.y), y1 = std::min(r.y + r.h, canvas.y + canvas.h);
        ASSERT_LT(x0, x1) << c.name;
        int wrong = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const bool inside = x >= x0 && x < x1 && y >= y0 && y < y1;
                if (pic.At(x, y) != (inside ? kWhite : kBlack) && wrong++ < 5)
                    ADD_FAILURE() << c.name << ": pixel " << x << "," << y << " is " << pic.At(x, y);
            }
        EXPECT_EQ(wrong, 0) << c.name;
    }
}

TEST(SoftwareRasterizer, CoversTheTurnedQuadByPixelCentresAndItsDiagonalOnce) {
    const Rgba covered = Over({255, 0, 0, 128}, kBlack);
    // 0.25 pixels per unit: the quad is 100 pixels a side about the centre of pixel (137, 235),
    // so at 45° its diagonal runs down a column of pixel centres and at 90° (drawn as two
    // triangles, like any turned quad) through a diagonal line of them.
    const Vector2 centre{10, 18};
    for (float degrees : {0.f, 30.f, 45.f, 90.f, 163.f}) {
        Picture pic(270, 480);
        DrawList list;
        TurnedQuad(list, nullptr, centre, 200, degrees, Color(1, 0, 0, 0.5f));
        pic.Draw(list);
        int count = 0, wrong = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 270; ++x) {
                const Rgba at = pic.At(x, y);
                if (at == covered) ++count;
                // Half a pixel's leeway (2 units) for where the corners snap.
                const Vector2 local = Turned(pic.CentreOf(x, y) - centre, -degrees);
                const float reach = std::max(std::abs(local.x), std::abs(local.y));
                const bool ok = reach < 198   ? at == covered
                                : reach > 202 ? at == kBlack
                                              : at == covered || at == kBlack;
                if (!ok && wrong++ < 5)
                    ADD_FAILURE() << degrees << "°: pixel " << x << "," << y << " is " << at;
            }
        EXPECT_EQ(wrong, 0) << degrees << "°";
        EXPECT_NEAR(count, 100 * 100, 100) << degrees << "°";
    }
}

TEST(SoftwareRasterizer, MapsTheTextureOntoATurnedQuad) {
    auto checker = Checker();
    Picture pic(270, 480);
    DrawList list;
    TurnedQuad(list, checker, {0, 0}, 200, 30, Color::white());
    pic.Draw(list);
    // The page's top-left corner goes to the quad's top-left one.
    struct Case {
        Vector2 local;
        Rgba color;
    };
    for (auto c : {Case{{-100, 100}, kRed}, Case{{100, 100}, {0, 255, 0, 255}},
                   Case{{-100, -100}, {0, 0, 255, 255}}, Case{{100, -100}, kWhite}})
        EXPECT_EQ(pic.AtCanvas(Turned(c.local, 30)), c.color) << c.local.x << "," << c.local.y;
}

TEST(SoftwareRasterizer, SamplesTexturesAtTheirOwnSizeCrisplyAndFiltersScaledOnes) {
    auto checker = Checker();
    Picture pic(540, 960);                                      // 0.5 pixels per unit
    auto canvasRect = [&](float x, float y, float w, float h) { // from output pixels
        return Rect(x * 2 - 540, 960 - (y + h) * 2, w * 2, h * 2);
    };
    DrawList list;
    Quad(list, nullptr, Rect(-540, -960, 1080, 1920), Color::white());
    Quad(list, checker, canvasRect(20.3f, 30.3f, 8, 8), Color::white()); // a texel per pixel, off the grid
    Quad(list, checker, canvasRect(100, 100, 64, 64), Color::white());   // eight pixels per texel
    // Opaque red beside a transparent texel: filtered with premultiplied colour, the edge fades
    // to the background, without the colour the transparent texel happens to hold.
    const Rgba clearBlue{0, 0, 255, 0}, blue{0, 0, 255, 255};
    auto edge = PageOf(2, 1, [&](int x, int) { return x == 0 ? kRed : clearBlue; });
    Quad(list, edge, canvasRect(200, 100, 64, 32), Color::white());
    // The red middle of a blue | red | blue page, as an atlas sprite between others: the filter
    // keeps to the sprite's own texels.
    auto atlas = PageOf(6, 1, [&](int x, int) { return x == 0 || x == 5 ? blue : kRed; });
    const Rect sprite = canvasRect(300, 100, 64, 16);
    const Vector2 corners[4] = {{sprite.xMin(), sprite.yMin()},
                                {sprite.xMin(), sprite.yMax()},
                                {sprite.xMax(), sprite.yMax()},
                                {sprite.xMax(), sprite.yMin()}};
    list.AddQuad(atlas, corners, 1 / 6.f, 0, 5 / 6.f, 1, Color::white());
    pic.Draw(list);

    const Rgba quarters[4] = {kRed, {0, 255, 0, 255}, {0, 0, 255, 255}, kWhite};
    for (int j = 0; j < 8; ++j)
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(pic.At(20 + i, 30 + j), quarters[(j / 4) * 2 + i / 4]) << "texel " << i << "," << j;

    EXPECT_EQ(pic.At(104, 104), kRed);
    for (int x : {131, 132}) { // either side of the red-green border at pixel 132
        Rgba mixed = pic.At(x, 110);
        EXPECT_TRUE(mixed.r > 60 && mixed.r < 200 && std::abs(mixed.r + mixed.g - 255) <= 2 && mixed.b == 0)
            << x << ": " << mixed;
    }
    EXPECT_GT(pic.At(131, 110).r, pic.At(132, 110).r);

    for (int x = 216; x < 248; ++x) { // between the two texel centres
        Rgba fade = pic.At(x, 116);
        EXPECT_TRUE(fade.r >= 254 && fade.g == fade.b && fade.g > 0 && fade.g < 255) << x << ": " << fade;
    }
    EXPECT_TRUE(Near(pic.At(232, 116), {255, 128, 128, 255}, 8)) << pic.At(232, 116);

    for (int x = 300; x < 364; ++x) EXPECT_EQ(pic.At(x, 108), kRed) << x;
}

TEST(SoftwareRasterizer, SkipsBrokenGeometryAndDrawsTheRest) {
    Picture pic(54, 96); // 0.05 pixels per unit
    DrawList list;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    DrawVertex broken[3] = {
        {{nan, 0}, {0, 0}, Color::red()}, {{0, 500}, {0, 0}, Color::red()}, {{500, 0}, {0, 0}, Color::red()}};
    const int badIndices[3] = {0, 1, 7};
    list.AddTriangles(nullptr, broken, 3, badIndices, 3); // an index past the corners
    DrawVertex flat[3] = {{{0, 0}, {0, 0}, Color::red()},
                          {{100, 100}, {0, 0}, Color::red()},
                          {{200, 200}, {0, 0}, Color::red()}};
    const int indices[3] = {0, 1, 2};
    list.AddTriangles(nullptr, flat, 3, indices, 3);                     // no area
    Quad(list, nullptr, Rect(-1e9f, -1e9f, 2e9f, 1e9f), Color::white()); // far beyond the output
    list.AddTriangles(nullptr, broken, 3, indices, 3);                   // a corner that is not a number
    pic.Draw(list);
    EXPECT_EQ(pic.At(20, 94), kWhite); // the lower half
    EXPECT_EQ(pic.At(20, 2), kBlack);
    EXPECT_EQ(pic.At(20, 40), kBlack); // where the triangle would reach with its bad corner far out
}

TEST(SoftwareRasterizer, GivesTheSameBytesOnAnyNumberOfThreads) {
    auto checker = Checker();
    auto coverage = PageOf(16, 16, [](int x, int y) { return Rgba{255, 255, 255, (x * 16 + y * 7) % 256}; });
    DrawList list;
    Quad(list, nullptr, Rect(-540, -960, 1080, 1920), Color(0.1f, 0.15f, 0.3f));
    Spread next{7};
    for (int i = 0; i < 60; ++i) {
        const auto& page = i % 3 == 0 ? checker : i % 3 == 1 ? coverage : nullptr;
        const Color tint(next(0, 1), next(0, 1), next(0, 1), next(0.3f, 1));
        if (i % 4 == 0)
            TurnedQuad(list, page, {next(-500, 500), next(-900, 900)}, next(20, 200), next(0, 360), tint);
        else
            Quad(list, page, Rect(next(-600, 500), next(-1000, 900), next(10, 400), next(10, 400)), tint);
        if (i % 10 == 5) list.PushClip(Rect(next(-500, 0), next(-900, 0), next(100, 500), next(100, 900)));
        if (i % 10 == 9) list.PopClip();
    }
    DrawVertex tri[3] = {{{-450, -900}, {0, 0}, Color::red()},
                         {{-150, -500}, {0.5f, 1}, Color::green()},
                         {{150, -900}, {1, 0}, Color(0, 0, 1, 0.5f)}};
    const int idx[3] = {0, 1, 2};
    list.AddTriangles(nullptr, tri, 3, idx, 3);
    list.AddTriangles(checker, tri, 3, idx, 3);

    Picture one(216, 384, 1);
    one.Draw(list);
    for (int threads : {2, 3, 8}) {
        Picture many(216, 384, threads);
        ASSERT_EQ(many.raster.threads(), threads);
        many.Draw(list);
        many.Draw(list); // and again over the last frame
        EXPECT_TRUE(many.raster.pixels() == one.raster.pixels()) << threads << " threads";
    }
}

namespace {

// The pixels the areas cover, with a failure for any two that overlap.
long long CoveredOnce(const std::vector<PixelRect>& areas, const std::string& what) {
    long long covered = 0;
    for (size_t i = 0; i < areas.size(); ++i) {
        covered += static_cast<long long>(areas[i].w) * areas[i].h;
        for (size_t j = i + 1; j < areas.size(); ++j) {
            const PixelRect &a = areas[i], &b = areas[j];
            EXPECT_FALSE(a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h) << what;
        }
    }
    return covered;
}

// Forty shapes from a seed, some clipped, with one of them changed by `change`: 1 moves and
// turns a textured quad a little, 2 recolours a quad inside a clip, 3 adds a quad to a batch of
// plain quads, 4 draws one quad from another page, 5 adds a quad from another page (a batch more).
DrawList Scene(const std::shared_ptr<SpritePage>& checker, const std::shared_ptr<SpritePage>& other,
               int change, int second = 0) {
    auto is = [&](int k) { return change == k || second == k; };
    DrawList list;
    Quad(list, nullptr, Rect(-540, -960, 1080, 1920), Color(0.1f, 0.15f, 0.3f));
    Spread next{11};
    for (int i = 0; i < 40; ++i) {
        const auto& page = is(4) && i == 30 ? other : i % 2 == 0 ? checker : nullptr;
        Color tint(next(0, 1), next(0, 1), next(0, 1), next(0.3f, 1));
        const Vector2 centre{next(-400, 400), next(-800, 800)};
        const float size = next(20, 150), angle = next(0, 360);
        if (is(2) && i == 16) tint = Color(1, 1, 0, 0.6f);
        if (i % 4 == 0)
            TurnedQuad(list, page, is(1) && i == 12 ? centre + Vector2{13, -7} : centre, size,
                       is(1) && i == 12 ? angle + 9 : angle, tint);
        else
            Quad(list, page, Rect(centre.x, centre.y, size, size * 1.5f), tint);
        if (is(3) && i == 1) Quad(list, nullptr, Rect(100, 200, 60, 60), Color(0, 1, 0, 0.8f));
        if (is(5) && i == 30) Quad(list, other, Rect(-200, -300, 80, 80), Color(1, 1, 1, 0.7f));
        if (i % 10 == 5) list.PushClip(Rect(next(-500, 0), next(-900, 0), next(100, 500), next(100, 900)));
        if (i % 10 == 9) list.PopClip();
    }
    return list;
}

} // namespace

TEST(SoftwareRasterizer, RedrawingOnlyTheChangedPixelsGivesTheWholeFrame) {
    auto checker = Checker();
    auto other = Plain(kWhite);
    const DrawList before = Scene(checker, other, 0);
    const CanvasViewport viewport = CanvasViewport::Fit(216, 384);
    EXPECT_TRUE(ChangedPixels(before, Scene(checker, other, 0), viewport).empty());

    struct Case {
        int change;
        bool local; // the change is redrawn without the whole picture
    };
    Picture old(216, 384);
    old.Draw(before);
    for (Case c : {Case{1, true}, Case{2, true}, Case{3, true}, Case{4, true}, Case{5, true}}) {
        const DrawList after = Scene(checker, other, c.change);
        const PixelRect area = ChangedPixels(after, before, viewport);
        ASSERT_FALSE(area.empty()) << "change " << c.change;
        EXPECT_EQ(area.w * area.h < 216 * 384 / 2, c.local) << "change " << c.change;

        Picture updated(216, 384, 3);
        updated.Draw(before);
        updated.raster.DrawArea(after, viewport, area);
        Picture whole(216, 384, 1);
        whole.Draw(after);
        EXPECT_TRUE(updated.raster.pixels() == whole.raster.pixels()) << "change " << c.change;
        EXPECT_FALSE(old.raster.pixels() == whole.raster.pixels()) << "change " << c.change << " shows";
    }
}

// Several small rectangles instead of one box around them; a batch that comes (a particle)
// redraws only around itself; redrawing the rectangles gives the whole frame in every case.
TEST(SoftwareRasterizer, RedrawingTheChangedAreasGivesTheWholeFrame) {
    auto checker = Checker();
    auto other = Plain(kWhite);
    const DrawList before = Scene(checker, other, 0);
    const CanvasViewport viewport = CanvasViewport::Fit(216, 384);
    EXPECT_TRUE(ChangedAreas(before, Scene(checker, other, 0), viewport).empty());

    // Two changes far apart: a moved quad and a recoloured one.
    const DrawList both = Scene(checker, other, 1, 2);
    const long long whole = 216 * 384;
    struct Case {
        const char* what;
        DrawList after;
        long long most; // pixels the areas may cover at most
    };
    const Case cases[] = {
        {"moved", Scene(checker, other, 1), whole / 2},
        {"inserted batch", Scene(checker, other, 5), whole / 8},
        {"both", both, whole / 2},
        {"moved and inserted", Scene(checker, other, 1, 5), whole / 2},
        {"inserted and a new clip", Scene(checker, other, 5, 3), whole / 2},
    };
    for (const Case& c : cases) {
        const std::vector<PixelRect> areas = ChangedAreas(c.after, before, viewport, 8);
        ASSERT_FALSE(areas.empty()) << c.what;
        EXPECT_LE(areas.size(), 8u) << c.what;
        const long long covered = CoveredOnce(areas, c.what);
        EXPECT_LE(covered, c.most) << c.what;
        const PixelRect box = ChangedPixels(c.after, before, viewport);
        EXPECT_LE(covered, static_cast<long long>(box.w) * box.h) << c.what;

        Picture updated(216, 384, 3);
        updated.Draw(before);
        updated.raster.DrawAreas(c.after, viewport, areas);
        Picture full(216, 384, 1);
        full.Draw(c.after);
        EXPECT_TRUE(updated.raster.pixels() == full.raster.pixels()) << c.what;
    }
    // Two changes far apart are two rectangles, smaller together than the box around both.
    const std::vector<PixelRect> apart = ChangedAreas(both, before, viewport, 8);
    EXPECT_GE(apart.size(), 2u);
    // At most one rectangle when asked so: the box.
    EXPECT_EQ(ChangedAreas(both, before, viewport, 1),
              std::vector<PixelRect>{ChangedPixels(both, before, viewport)});
}

// A disc of 40 texels in the middle of a 64 × 64 sprite, clear around it, with an opaque sprite
// beside it on the same page (where a filtered sample past the sprite's edge reads).
std::shared_ptr<SpritePage> DiscBesideABlock() {
    return PageOf(96, 64, [](int x, int y) {
        if (x >= 64) return Rgba{200, 60, 20, 255};
        const int dx = x - 32, dy = y - 32;
        return dx * dx + dy * dy <= 20 * 20 ? Rgba{240, 240, 255, 160 + y} : Rgba{0, 0, 0, 0};
    });
}

// The disc sprite over `r` (mirrored when asked), tinted a little.
void Disc(DrawList& list, const std::shared_ptr<SpritePage>& page, Rect r, bool mirrored = false) {
    const Vector2 corners[4] = {
        {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    const float u0 = mirrored ? 64.f / 96 : 0, u1 = mirrored ? 0 : 64.f / 96;
    list.AddQuad(page, corners, u0, 0, u1, 1, Color(1, 1, 1, 0.9f));
}

// A sprite that moved redraws around what it shows, not around its clear margins, and two that
// cross redraw as two: the areas stay apart, cover less than the boxes of the sprites, and
// redrawing them gives the whole frame.
TEST(SoftwareRasterizer, ChangedAreasLeaveOutWhatMovedSpritesShowNothingOf) {
    auto disc = DiscBesideABlock();
    // Opaque from texel 16 to 47 both ways: a filtered sample half a texel short of 16 reads it.
    auto square = PageOf(64, 64, [](int x, int y) {
        return x >= 16 && x < 48 && y >= 16 && y < 48 ? Rgba{250, 250, 250, 255} : Rgba{0, 0, 0, 0};
    });
    auto checker = Checker();
    const CanvasViewport viewport = CanvasViewport::Fit(216, 384); // 5 units a pixel
    auto scene = [&](auto&& sprites) {
        DrawList list;
        Quad(list, nullptr, Rect(-540, -960, 1080, 1920), Color(0.1f, 0.15f, 0.3f));
        Quad(list, checker, Rect(-300, -200, 500, 300), Color(1, 1, 1, 0.6f));
        sprites(list);
        Quad(list, checker, Rect(-100, -50, 150, 60), Color(1, 1, 1, 0.5f)); // over them
        return list;
    };
    struct Case {
        const char* what;
        std::function<void(DrawList&, float)> sprites; // at step 0 and 1
        double mostOfTheBoxes; // what the areas may cover, as a share of the sprites' boxes
    };
    const Case cases[] = {
        {"drifts a pixel", [&](DrawList& l, float s) { Disc(l, disc, Rect(-200 + 5 * s, -100, 400, 400)); },
         0.6},
        {"drifts a third of a pixel, magnified",
         [&](DrawList& l, float s) { Disc(l, disc, Rect(-300 + 1.7f * s, -300, 900, 900)); }, 0.6},
        // Four pixels a texel: the filtered edge reaches two pixels into the clear texels.
        {"magnified four times, its edge on a cell's",
         [&](DrawList& l, float s) {
             Quad(l, square, Rect(-470 + 1.7f * s, -400, 1280, 1280), Color::white());
         },
         0.6},
        {"mirrored", [&](DrawList& l, float s) { Disc(l, disc, Rect(-200, -100 - 5 * s, 400, 400), true); },
         0.6},
        {"two across each other",
         [&](DrawList& l, float s) {
             Disc(l, disc, Rect(-350 + 5 * s, -150, 400, 400));
             Disc(l, disc, Rect(-130 - 5 * s, 70, 400, 400));
         },
         0.5},
        // Turned, its texels do not run along the pixels: the box around it.
        {"turned",
         [&](DrawList& l, float s) {
             TurnedQuad(l, disc, {0, 0}, 200, 10 + s, Color::white());
         },
         1.0},
    };
    for (const Case& c : cases) {
        const DrawList before = scene([&](DrawList& l) { c.sprites(l, 0); });
        const DrawList after = scene([&](DrawList& l) { c.sprites(l, 1); });
        const std::vector<PixelRect> areas = ChangedAreas(after, before, viewport, 8);
        ASSERT_FALSE(areas.empty()) << c.what;
        const long long covered = CoveredOnce(areas, c.what);
        // The sprites' own boxes, before and after.
        DrawList alone;
        c.sprites(alone, 0);
        c.sprites(alone, 1);
        long long boxes = 0;
        for (const DrawBatch& b : alone.batches())
            for (size_t q = 0; q + 4 <= b.vertices.size(); q += 4) {
                float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
                for (size_t k = q; k < q + 4; ++k) {
                    const Vector2 p = viewport.CanvasToPixel(b.vertices[k].position);
                    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x),
                    y1 = std::max(y1, p.y);
                }
                boxes += static_cast<long long>((x1 - x0) * (y1 - y0));
            }
        EXPECT_LE(covered, static_cast<long long>(c.mostOfTheBoxes * static_cast<double>(boxes)))
            << c.what << ": " << covered << " of " << boxes;

        Picture updated(216, 384, 3);
        updated.Draw(before);
        updated.raster.DrawAreas(after, viewport, areas);
        Picture full(216, 384, 1);
        full.Draw(after);
        EXPECT_TRUE(updated.raster.pixels() == full.raster.pixels()) << c.what;
    }
}

// A texture of one colour under many pixels is filled as that colour: each covered pixel must
// come out as where the same page is drawn at its own size and sampled texel by texel, straight
// or turned, for every way a tint applies.
TEST(SoftwareRasterizer, DrawsAPageOfOneColourAsItsTexelAtAnyScale) {
    struct Case {
        const char* name;
        Rgba texel;
        Color tint;
    };
    for (const Case& c : {
             Case{"as it is", {40, 200, 90, 255}, Color::white()},
             Case{"tinted", {40, 200, 90, 255}, Color(0.5f, 0.8f, 1, 0.7f)},
             Case{"half transparent", {40, 200, 90, 128}, Color::white()},
             Case{"coverage (text), tinted", {255, 255, 255, 100}, Color(1, 0.5f, 0, 0.9f)},
         })
        for (float degrees : {0.f, 7.f, 30.f}) {
            auto page = PageOf(8, 8, [&](int, int) { return c.texel; });
            auto drawn = [&](float half) {
                Picture pic(216, 384); // 0.2 pixels per unit
                DrawList list;
                Quad(list, nullptr, Rect(-540, -960, 1080, 1920), Color(0.1f, 0.15f, 0.3f));
                TurnedQuad(list, page, {0, 0}, half, degrees, c.tint);
                pic.Draw(list);
                return pic.AtCanvas({0, 0});
            };
            // 8 pixels a side for the 8 texels, and 160.
            EXPECT_EQ(drawn(400), drawn(20)) << c.name << ", " << degrees << "°";
        }
}

// Drawing only a part of the picture starts at the last opaque quad that covers the part whole;
// wherever the part lies against the quad, its clip and its texels, the part must come out as
// in a whole frame.
TEST(SoftwareRasterizer, RedrawingUnderAnOpaqueQuadGivesTheWholeFrame) {
    auto checker = Checker();
    const Rgba clear{0, 0, 0, 0};
    auto holed = PageOf(8, 8, [&](int x, int y) {
        return x == 7 && y == 0 ? clear : Rgba{0, 128, 255, 255};
    });
    auto solid = PageOf(4, 4, [](int x, int) { return Rgba{200, 60 * x, 30, 255}; });
    // 0.5 pixels per unit: the cover is pixels 200..300 across and 300..400 down.
    const Rect cover(-140, 160, 200, 200);
    const PixelRect p{200, 300, 100, 100};
    const PixelRect areas[] = {
        {p.x + 10, p.y + 10, 50, 50},
        {p.x, p.y, p.w, p.h},
        {p.x - 1, p.y + 10, 10, 10},
        {p.x + p.w - 8, p.y + 1, 6, 6}, // over the clear texel
        {p.x + p.w - 10, p.y + p.h - 10, 11, 11},
        {p.x + 5, p.y - 1, 10, 5},
        {0, 0, 540, 960},
    };
    struct Case {
        const char* name;
        std::shared_ptr<SpritePage> page;
        Color tint;
        bool clipped; // to the left half of the cover
    };
    for (const Case& c : {
             Case{"plain", nullptr, Color(0.9f, 0.2f, 0.4f), false},
             Case{"plain, all but opaque", nullptr, Color(0.9f, 0.2f, 0.4f, 0.99f), false},
             Case{"plain, clipped", nullptr, Color(0.9f, 0.2f, 0.4f), true},
             Case{"opaque page", solid, Color::white(), false},
             Case{"opaque page, tinted", solid, Color(0.5f, 1, 1), false},
             Case{"page with a clear texel", holed, Color::white(), false},
             Case{"opaque page at half alpha", solid, Color(1, 1, 1, 0.5f), false},
         }) {
        DrawList list;
        Quad(list, nullptr, Rect(-540, -960, 1080, 1920), Color(0.1f, 0.15f, 0.3f));
        for (int i = 0; i < 6; ++i)
            TurnedQuad(list, checker, {cover.x + 40.f * i, cover.y + 30.f * i}, 60, 17.f * i,
                       Color(1, 1, 1, 0.8f));
        if (c.clipped) list.PushClip(Rect(cover.x, cover.y, cover.width / 2, cover.height));
        Quad(list, c.page, cover, c.tint);
        if (c.clipped) list.PopClip();
        Quad(list, checker, Rect(cover.x + 50, cover.y + 50, 100, 100), Color(1, 1, 1, 0.5f));

        Picture whole(540, 960);
        whole.Draw(list);
        for (const PixelRect& area : areas) {
            Picture part(540, 960);
            part.Draw(DrawList{}); // black
            part.raster.DrawArea(list, part.viewport, area);
            for (int y = area.y; y < area.y + area.h; ++y)
                for (int x = area.x; x < area.x + area.w; ++x)
                    if (part.At(x, y) != whole.At(x, y)) {
                        ADD_FAILURE() << c.name << ", area at " << area.x << "," << area.y << ": pixel " << x
                                      << "," << y << " is " << part.At(x, y) << " for " << whole.At(x, y);
                        y = area.y + area.h;
                        break;
                    }
        }
    }
}

// Turned and scaled, a sprite of an atlas takes its samples from its own texels only, however
// its pixels' samples fall between the texels inside and those at its edge.
TEST(SoftwareRasterizer, KeepsATurnedSpriteToItsOwnTexels) {
    // A 6 × 5 sprite at (3, 2) of a 12 × 9 page whose other texels are bright green.
    auto atlas = PageOf(12, 9, [](int x, int y) {
        const bool inside = x >= 3 && x < 9 && y >= 2 && y < 7;
        return inside ? Rgba{200, 0, 40 * (x - 3), 255} : Rgba{0, 255, 0, 255};
    });
    for (float scale : {0.7f, 1.f, 1.6f, 9.f})
        for (float degrees : {0.5f, 3.f, 33.f, 90.f, 181.f}) {
            Picture pic(216, 384);
            DrawList list;
            const Vector2 local[4] = {{-15, -12.5f}, {-15, 12.5f}, {15, 12.5f}, {15, -12.5f}};
            Vector2 corners[4];
            for (int i = 0; i < 4; ++i)
                corners[i] = Vector2{3.3f, -1.7f} + Turned(local[i] * (5 * scale), degrees);
            list.AddQuad(atlas, corners, 3 / 12.f, 2 / 9.f, 9 / 12.f, 7 / 9.f, Color::white());
            pic.Draw(list);
            int covered = 0;
            for (int y = 0; y < 384; ++y)
                for (int x = 0; x < 216; ++x) {
                    const Rgba at = pic.At(x, y);
                    if (at == kBlack) continue;
                    ++covered;
                    ASSERT_EQ(at.g, 0)
                        << scale << " × " << degrees << "°: pixel " << x << "," << y << " is " << at;
                }
            EXPECT_GT(covered, 0) << scale << " × " << degrees << "°";
        }
}

// An axis-aligned quad is drawn row by row, the same corners given as two triangles another
// way round take the triangle path: both filter the texture alike, to a step of rounding.
TEST(SoftwareRasterizer, FiltersAQuadAlikeRowByRowAndAsTriangles) {
    uint32_t seed = 3;
    auto page = PageOf(7, 6, [&](int, int) {
        seed = seed * 1664525u + 1013904223u;
        const int a = (seed >> 24) % 3 == 0 ? 0 : 255; // a third of the texels clear
        return Rgba{static_cast<int>(seed >> 8 & 0xFF) * a / 255,
                    static_cast<int>(seed >> 16 & 0xFF) * a / 255, static_cast<int>(seed & 0xFF) * a / 255,
                    a};
    });
    struct Case {
        const char* name;
        Rect r;
        Color tint;
    };
    for (const Case& c : {
             Case{"magnified", Rect(-333, -281, 700, 600), Color::white()},
             Case{"magnified, tinted", Rect(-333, -281, 700, 600), Color(0.3f, 1, 0.6f, 0.8f)},
             Case{"a little larger", Rect(-11.3f, 7.9f, 19.4f, 17.1f), Color::white()},
             Case{"smaller", Rect(-11.3f, 7.9f, 9.9f, 8.1f), Color::white()},
             Case{"taller than wide", Rect(-41, -400, 30, 900), Color::white()},
         }) {
        Picture rows(540, 960), triangles(540, 960); // 0.5 pixels per unit
        auto draw = [&](Picture& pic, bool asTriangles) {
            DrawList list;
            Quad(list, nullptr, Rect(-540, -960, 1080, 1920), Color(0.1f, 0.15f, 0.3f));
            const DrawVertex v[4] = {{{c.r.xMin(), c.r.yMin()}, {0, 1}, c.tint},
                                     {{c.r.xMin(), c.r.yMax()}, {0, 0}, c.tint},
                                     {{c.r.xMax(), c.r.yMax()}, {1, 0}, c.tint},
                                     {{c.r.xMax(), c.r.yMin()}, {1, 1}, c.tint}};
            const int quad[6] = {0, 1, 2, 0, 2, 3}, turned[6] = {1, 2, 3, 3, 0, 1};
            list.AddTriangles(page, v, 4, asTriangles ? turned : quad, 6);
            pic.Draw(list);
        };
        draw(rows, false);
        draw(triangles, true);
        int wrong = 0;
        for (int y = 0; y < 960; ++y)
            for (int x = 0; x < 540; ++x)
                if (!Near(rows.At(x, y), triangles.At(x, y), 3) && wrong++ < 3)
                    ADD_FAILURE() << c.name << ": pixel " << x << "," << y << " is " << rows.At(x, y)
                                  << " row by row, " << triangles.At(x, y) << " as triangles";
        EXPECT_EQ(wrong, 0) << c.name;
    }
}

// A spray of small quads that all move (clearing particles): the many rectangles around them
// are joined into at most eight that do not overlap, cover every change and leave most of the
// picture alone, and redrawing them gives the whole frame.
TEST(SoftwareRasterizer, JoinsTheAreasOfManyScatteredChanges) {
    auto checker = Checker();
    auto spray = [&](float dx) {
        DrawList list;
        Quad(list, nullptr, Rect(-540, -960, 1080, 1920), Color(0.1f, 0.15f, 0.3f));
        Spread next{5};
        for (int i = 0; i < 150; ++i) {
            const Vector2 at{next(-500, 500), next(-300, 100)};
            TurnedQuad(list, checker, at + Vector2{dx * next(0.5f, 1), 0}, next(4, 12), next(0, 90),
                       Color::white());
        }
        return list;
    };
    const CanvasViewport viewport = CanvasViewport::Fit(540, 960);
    const DrawList before = spray(0), after = spray(9);
    for (int most : {1, 3, 8}) {
        const std::vector<PixelRect> areas = ChangedAreas(after, before, viewport, most);
        ASSERT_FALSE(areas.empty());
        EXPECT_LE(static_cast<int>(areas.size()), most);
        const long long covered = CoveredOnce(areas, std::to_string(most));
        EXPECT_LT(covered, 540 * 960 / 3) << most; // the spray is a band across the middle

        Picture updated(540, 960, 3);
        updated.Draw(before);
        updated.raster.DrawAreas(after, viewport, areas);
        Picture whole(540, 960, 1);
        whole.Draw(after);
        EXPECT_TRUE(updated.raster.pixels() == whole.raster.pixels()) << most;
    }
}

// Rows drawn four pixels at a time give the bytes of two at a time, on every path that has a
// four-pixel form: turned sprites (plain, coverage and tinted, with clear texels, clamped at
// their edges, large and tiny), smooth and crisp quads, translucent colours, under clips.
TEST(SoftwareRasterizer, DrawsTheSameBytesFourPixelsAtATimeAsTwo) {
    SoftwareRasterizer::SetWideRows(true);
    if (!SoftwareRasterizer::WideRows()) GTEST_SKIP() << "the processor draws two pixels at a time only";
    uint32_t seed = 5;
    auto spotted = PageOf(37, 29, [&](int x, int y) {
        seed = seed * 1664525u + 1013904223u;
        const int a = (x + y) % 5 == 0 ? 0 : static_cast<int>(seed >> 24);
        return Rgba{static_cast<int>(seed >> 8 & 0xFF) * a / 255,
                    static_cast<int>(seed >> 16 & 0xFF) * a / 255, a, a};
    });
    auto coverage = PageOf(16, 16, [](int x, int y) { return Rgba{255, 255, 255, (x * 16 + y * 7) % 256}; });
    auto checker = Checker();
    DrawList list;
    Quad(list, nullptr, Rect(-540, -960, 1080, 1920), Color(0.1f, 0.15f, 0.3f));
    Spread next{23};
    for (int i = 0; i < 240; ++i) {
        const auto& page = i % 4 == 0 ? spotted : i % 4 == 1 ? coverage : i % 4 == 2 ? checker : nullptr;
        const Color tint =
            i % 3 == 0 ? Color::white() : Color(next(0, 1), next(0, 1), next(0, 1), next(0.2f, 1));
        const float size = i % 7 == 0 ? next(1, 6) : next(6, 420);
        const Vector2 centre{next(-560, 560), next(-980, 980)};
        if (i % 10 == 4) { // a quarter turn either way, corners exactly on the axes
            const float w = size, h = size * next(0.2f, 3);
            const Vector2 lo = centre - Vector2{w, h} * 0.5f, hi = centre + Vector2{w, h} * 0.5f;
            const Vector2 left[4] = {{hi.x, lo.y}, {lo.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}};
            const Vector2 right[4] = {{lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}, {lo.x, lo.y}};
            list.AddQuad(page, i % 20 == 4 ? left : right, 0, 0, 1, 1, tint);
        } else if (i % 2 == 0)
            TurnedQuad(list, page, centre, size, next(0, 360), tint);
        else if (i % 6 == 1) { // a texel per pixel: sampled at the nearest texel
            const auto& own = i % 18 == 1 ? spotted : i % 18 == 7 ? coverage : checker;
            const float w = static_cast<float>(own->surface()->w), h = static_cast<float>(own->surface()->h);
            Quad(list, own, Rect(centre.x, centre.y, w * 2, h * 2), tint); // two units a pixel
        } else
            Quad(list, page, Rect(centre.x, centre.y, size, size * next(0.2f, 3)), tint);
        if (i % 20 == 7) list.PushClip(Rect(next(-500, 0), next(-900, 0), next(100, 600), next(100, 900)));
        if (i % 20 == 17) list.PopClip();
    }
    Picture wide(540, 960, 2);
    wide.Draw(list);
    SoftwareRasterizer::SetWideRows(false);
    Picture narrow(540, 960, 2);
    narrow.Draw(list);
    SoftwareRasterizer::SetWideRows(true);
    int wrong = 0;
    for (int y = 0; y < 960; ++y)
        for (int x = 0; x < 540; ++x)
            if (wide.At(x, y) != narrow.At(x, y) && wrong++ < 3)
                ADD_FAILURE() << "pixel " << x << "," << y << " is " << wide.At(x, y) << " four at a time, "
                              << narrow.At(x, y) << " two at a time";
    EXPECT_EQ(wrong, 0);
}

// A glow: a page clear but for a core. Turned and scaled, every pixel whose sample reaches a
// texel of the core well inside the filter's reach is drawn, and every pixel clear of that reach
// is left as it was, whichever way the sprite is turned (or not) and however large.
TEST(SoftwareRasterizer, DrawsAGlowCoreOutToTheFiltersReach) {
    // Texels 5 to 10 both ways of a 16 × 16 page: the same about the page's centre, so the
    // sprite's texel coordinates need no care for which way round its corners are.
    auto glow = PageOf(16, 16, [](int x, int y) {
        const bool core = x >= 5 && x <= 10 && y >= 5 && y <= 10;
        return core ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 0, 0};
    });
    const Vector2 centre{13.3f, -21.7f};
    for (float half : {41.f, 97.f, 400.f}) // one to ten pixels a texel, but never one to one
        for (float degrees : {0.f, 0.5f, 33.f, 90.f, 181.f, 300.f}) // 0: drawn row by row
            for (Color tint : {Color::white(), Color(1, 0.5f, 0.2f, 0.7f)}) {
                Picture pic(216, 384);
                DrawList list;
                TurnedQuad(list, glow, centre, half, degrees, tint);
                pic.Draw(list);
                int wrong = 0;
                for (int y = 0; y < 384; ++y)
                    for (int x = 0; x < 216; ++x) {
                        const Vector2 local = Turned(pic.CentreOf(x, y) - centre, -degrees);
                        // Texel coordinates; a sample reaches the core from 4.5 to 11.5.
                        const float tu = (local.x / (2 * half) + 0.5f) * 16,
                                    tv = (local.y / (2 * half) + 0.5f) * 16;
                        auto within = [](float t, float lo, float hi) { return t >= lo && t <= hi; };
                        const bool reached = within(tu, 4.75f, 11.25f) && within(tv, 4.75f, 11.25f);
                        const bool beyond = !within(tu, 4.4f, 11.6f) || !within(tv, 4.4f, 11.6f);
                        const Rgba at = pic.At(x, y);
                        if (((reached && at == kBlack) || (beyond && at != kBlack)) && wrong++ < 3)
                            ADD_FAILURE() << half << ", " << degrees << "°: pixel " << x << "," << y
                                          << " at texel " << tu << "," << tv << " is " << at;
                    }
                EXPECT_EQ(wrong, 0) << half << ", " << degrees << "°";
            }
}

// Sprites drawn scaled in frame after frame (a drifting cloud, a title, a glow under it): each
// frame redrawn where it changed must give the bytes of that frame drawn afresh, whether a
// sprite moved by whole pixels, by part of one, was clipped, grew, or was recoloured, for every
// way a tint applies, and with other sprites moving over and under it.
TEST(SoftwareRasterizer, SpritesDrawnAgainInLaterFramesGiveTheWholeFrame) {
    uint32_t seed = 11;
    auto soft = PageOf(29, 17, [&](int x, int y) {
        seed = seed * 1664525u + 1013904223u;
        const int a = x < 3 || y < 2 ? 0 : static_cast<int>(seed >> 24);
        return Rgba{static_cast<int>(seed >> 8 & 0xFF) * a / 255,
                    static_cast<int>(seed >> 16 & 0xFF) * a / 255, a, a};
    });
    auto coverage = PageOf(64, 40, [](int x, int y) { return Rgba{255, 255, 255, (x * 9 + y * 5) % 256}; });
    auto checker = Checker();
    // Five canvas units to a pixel at 216 x 384.
    struct Frame {
        const char* what;
        Vector2 cloud;    // where the drifting sprite is
        float cloudWidth; // its width, canvas units
        Color tint;       // the coverage sprite's tint
        bool clipped;     // a clip cuts the drifting sprite
        Vector2 passer;   // a small sprite moving over everything
    };
    const Color blue(0.2f, 0.4f, 0.9f, 0.8f);
    const Frame frames[] = {
        {"first", {-300, 200}, 400, blue, false, {0, 0}},
        {"the same again", {-300, 200}, 400, blue, false, {0, 0}},
        {"a pixel right", {-295, 200}, 400, blue, false, {40, 0}},
        {"two pixels right, one down", {-285, 195}, 400, blue, false, {80, 0}},
        {"part of a pixel right", {-283, 195}, 400, blue, false, {120, 0}},
        {"a pixel left of that", {-288, 195}, 400, blue, false, {160, 0}},
        {"clipped", {-283, 195}, 400, blue, true, {160, 0}},
        {"clipped, moved", {-278, 195}, 400, blue, true, {200, 0}},
        {"unclipped again", {-273, 195}, 400, blue, false, {200, 0}},
        {"wider", {-273, 195}, 430, blue, false, {240, 0}},
        {"recoloured", {-273, 195}, 430, Color(1, 0.5f, 0.1f, 0.6f), false, {240, 0}},
        {"back as before", {-273, 195}, 400, blue, false, {280, 0}},
    };
    auto scene = [&](const Frame& f) {
        DrawList list;
        Quad(list, nullptr, Rect(-540, -960, 1080, 1920), Color(0.1f, 0.15f, 0.3f));
        Quad(list, soft, Rect(-400, -100, 600, 520), Color::white()); // a glow, magnified
        if (f.clipped) list.PushClip(Rect(-250, 100, 500, 400));
        Quad(list, soft, Rect(f.cloud.x, f.cloud.y, f.cloudWidth, 220), Color(1, 1, 1, 0.7f));
        if (f.clipped) list.PopClip();
        Quad(list, coverage, Rect(-200, 250, 400, 150), f.tint); // a title over the cloud, shrunk
        Quad(list, checker, Rect(f.passer.x - 300, 220, 60, 60), Color::white());
        return list;
    };
    const CanvasViewport viewport = CanvasViewport::Fit(216, 384);
    Picture kept(216, 384, 3);
    DrawList shown;
    for (const Frame& f : frames) {
        const DrawList now = scene(f);
        if (&f == frames)
            kept.Draw(now);
        else
            kept.raster.DrawAreas(now, viewport, ChangedAreas(now, shown, viewport));
        shown = now;
        Picture fresh(216, 384, 1);
        fresh.Draw(now);
        int wrong = 0;
        for (int y = 0; y < 384; ++y)
            for (int x = 0; x < 216; ++x)
                if (kept.At(x, y) != fresh.At(x, y) && wrong++ < 3)
                    ADD_FAILURE() << f.what << ": pixel " << x << "," << y << " is " << kept.At(x, y)
                                  << ", drawn afresh " << fresh.At(x, y);
        EXPECT_EQ(wrong, 0) << f.what;
    }
}
