#include "UiWorld.h"

#include "engine/ui/RawImage.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {
using namespace UiTest;

// What a graphic emitted: covered area, its bounds and its centroid.
struct Shape {
    float area = 0;
    Rect bounds;
    Vector2 centroid;
    int triangles = 0;
};

Shape Measure(const DrawList& list) {
    Shape s;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    Vector2 weighted;
    for (auto& b : list.batches())
        for (size_t i = 0; i + 2 < b.indices.size(); i += 3) {
            Vector2 p[3] = {b.vertices[b.indices[i]].position, b.vertices[b.indices[i + 1]].position,
                            b.vertices[b.indices[i + 2]].position};
            float a =
                std::fabs((p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y)) / 2;
            s.area += a;
            weighted += (p[0] + p[1] + p[2]) * (a / 3);
            ++s.triangles;
            for (auto& q : p) {
                x0 = std::min(x0, q.x), y0 = std::min(y0, q.y);
                x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
            }
        }
    if (s.area > 0) s.centroid = weighted / s.area;
    if (s.triangles) s.bounds = Rect::MinMax(x0, y0, x1, y1);
    return s;
}

class ImageTest : public ::testing::Test {
protected:
    UiWorld w;
    GameObject& canvas = w.MakeCanvas("C");
    // A 200 × 100 image centred at (100, 50) on the canvas.
    Image& image = *w.Box("img", canvas, {100, 50}, {200, 100}).GetComponent<Image>();

    Shape Emit() {
        DrawList list;
        image.Populate(list);
        return Measure(list);
    }
};

TEST_F(ImageTest, WithoutASpriteItIsAPlainColourQuad) {
    image.SetColor({1, 0, 0, 0.5f});
    DrawList list;
    image.Populate(list);
    ASSERT_EQ(list.batches().size(), 1u);
    EXPECT_EQ(list.batches()[0].page, nullptr);
    EXPECT_EQ(list.batches()[0].vertices[0].color, Color(1, 0, 0, 0.5f));
    Shape s = Measure(list);
    EXPECT_FLOAT_EQ(s.area, 200 * 100);
    EXPECT_EQ(s.bounds, Rect(0, 0, 200, 100));
}

TEST_F(ImageTest, FillsCoverTheirShareInTheRightPlace) {
    struct Case {
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        float share;      // of the whole area
        Vector2 centroid; // of the covered part, relative to the image's centre
    };
    using M = Image::FillMethod;
    const Case cases[] = {
        {M::Horizontal, 0, true, 0.5f, 0.5f, {-50, 0}},
        {M::Horizontal, 1, true, 0.25f, 0.25f, {75, 0}},
        {M::Vertical, 0, true, 0.5f, 0.5f, {0, -25}},
        {M::Vertical, 1, true, 0.5f, 0.5f, {0, 25}},
        // From the bottom, clockwise on screen: the lower-left quarter first.
        {M::Radial360, 0, true, 0.25f, 0.25f, {-50, -25}},
        {M::Radial360, 0, false, 0.25f, 0.25f, {50, -25}},
        {M::Radial360, 2, true, 0.5f, 0.5f, {50, 0}}, // from the top, clockwise: the right half
        {M::Radial360, 1, false, 1.f, 1.f, {0, 0}},
        {M::Radial180, 0, true, 0.5f, 0.5f, {-50, 0}}, // about the bottom middle, from the left
        {M::Radial90, 0, true, 1.f, 1.f, {0, 0}},
        {M::Radial360, 0, true, 0.f, 0.f, {0, 0}},
    };
    for (const Case& c : cases) {
        image.SetType(Image::Type::Filled);
        image.SetFillMethod(c.method);
        image.SetFillOrigin(c.origin);
        image.SetFillClockwise(c.clockwise);
        image.SetFillAmount(c.amount);
        Shape s = Emit();
        SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(c.method) << " origin " << c.origin
                                        << " clockwise " << c.clockwise << " amount " << c.amount);
        EXPECT_NEAR(s.area, c.share * 200 * 100, 1);
        if (c.share > 0) {
            EXPECT_NEAR(s.centroid.x - 100, c.centroid.x, 0.5f);
            EXPECT_NEAR(s.centroid.y - 50, c.centroid.y, 0.5f);
        }
    }
}

TEST_F(ImageTest, RadialNinetyAtAQuarterSweepsFromItsCorner) {
    image.SetType(Image::Type::Filled);
    image.SetFillMethod(Image::FillMethod::Radial90);
    image.SetFillOrigin(static_cast<int>(Image::Origin90::BottomLeft));
    image.SetFillAmount(0.5f); // 45°: the triangle under the diagonal from the lower-left corner
    image.SetFillClockwise(true);
    Shape cw = Emit();
    image.SetFillClockwise(false);
    Shape ccw = Emit();
    // On a 200 × 100 rectangle the 45° ray from (0, 0) meets the top edge at x = 100.
    EXPECT_NEAR(cw.area, 100 * 100 / 2.f, 1);     // clockwise: from the left edge towards the top
    EXPECT_NEAR(ccw.area, 200 * 100 - 5000.f, 1); // counter-clockwise: from the bottom edge
    EXPECT_LT(cw.centroid.x, ccw.centroid.x);
}

TEST_F(ImageTest, FilledSpriteTexturesFollowTheCut) {
    image.SetSprite(MakeSprite(100, 50, Rect(20, 10, 40, 20)));
    image.SetType(Image::Type::Filled);
    image.SetFillMethod(Image::FillMethod::Horizontal);
    image.SetFillAmount(0.5f);
    DrawList list;
    image.Populate(list);
    ASSERT_EQ(list.batches().size(), 1u);
    float umin = 1, umax = 0, vmin = 1, vmax = 0;
    for (auto& v : list.batches()[0].vertices) {
        umin = std::min(umin, v.uv.x), umax = std::max(umax, v.uv.x);
        vmin = std::min(vmin, v.uv.y), vmax = std::max(vmax, v.uv.y);
    }
    EXPECT_FLOAT_EQ(umin, 0.2f);
    EXPECT_FLOAT_EQ(umax, 0.4f); // half of the sprite's 40 pixels
    EXPECT_FLOAT_EQ(vmin, 0.2f);
    EXPECT_FLOAT_EQ(vmax, 0.6f);
}

TEST_F(ImageTest, SlicedKeepsBordersAtTheirSize) {
    // A 30 × 30 sprite with 10-pixel borders (left, bottom, right, top).
    image.SetSprite(MakeSprite(30, 30, Rect(0, 0, 30, 30), {10, 10, 10, 10}));
    image.SetType(Image::Type::Sliced);
    DrawList list;
    image.Populate(list);
    ASSERT_EQ(list.batches().size(), 1u);
    const auto& b = list.batches()[0];
    EXPECT_EQ(b.indices.size(), 9u * 6);
    std::vector<float> xs, ys;
    for (auto& v : b.vertices) {
        xs.push_back(v.position.x);
        ys.push_back(v.position.y);
    }
    auto has = [](const std::vector<float>& list, float x) {
        return std::any_of(list.begin(), list.end(), [x](float v) { return std::fabs(v - x) < 1e-3f; });
    };
    for (float x : {0.f, 10.f, 190.f, 200.f}) EXPECT_TRUE(has(xs, x)) << x;
    for (float y : {0.f, 10.f, 90.f, 100.f}) EXPECT_TRUE(has(ys, y)) << y;
    // The corner cell maps onto the sprite's corner: 10 of its 30 pixels.
    for (auto& v : b.vertices)
        if (std::fabs(v.position.x - 10) < 1e-3f && std::fabs(v.position.y - 10) < 1e-3f) {
            EXPECT_NEAR(v.uv.x, 1 / 3.f, 1e-5f);
            EXPECT_NEAR(v.uv.y, 2 / 3.f, 1e-5f);
        }
    EXPECT_NEAR(Measure(list).area, 200 * 100, 0.01f);

    image.SetFillCenter(false);
    EXPECT_NEAR(Emit().area, 200 * 100 - 180 * 80, 0.01f);
    image.SetFillCenter(true);

    // Two sprite pixels per canvas unit: the borders are drawn half as wide.
    image.SetPixelsPerUnitMultiplier(2);
    DrawList half;
    image.Populate(half);
    xs.clear();
    for (auto& v : half.batches()[0].vertices) xs.push_back(v.position.x);
    EXPECT_TRUE(has(xs, 5) && has(xs, 195));
    image.SetPixelsPerUnitMultiplier(1);

    // Borders wider than the rectangle shrink together.
    image.transform().SetSizeDelta({10, 100});
    DrawList narrow;
    image.Populate(narrow);
    xs.clear();
    for (auto& v : narrow.batches()[0].vertices) xs.push_back(v.position.x - 100);
    EXPECT_TRUE(has(xs, -5) && has(xs, 0) && has(xs, 5));
    EXPECT_NEAR(Measure(narrow).area, 10 * 100, 0.01f);
}

TEST_F(ImageTest, NativeSizeAndPreservedAspect) {
    image.SetSprite(MakeSprite(64, 64, Rect(0, 0, 40, 20)));
    image.SetPreserveAspect(true);
    image.transform().SetSizeDelta({100, 100});
    Shape s = Emit();
    EXPECT_EQ(s.bounds, Rect(50, 25, 100, 50)); // 2:1 inside the square, centred by the pivot
    image.SetNativeSize();
    EXPECT_EQ(image.transform().sizeDelta(), Vector2(40, 20));
    EXPECT_EQ(image.transform().rect().size(), Vector2(40, 20));
}

TEST_F(ImageTest, RawImageShowsItsUvRectWithTheOriginAtTheBottom) {
    auto sprite = MakeSprite(64, 32, Rect(0, 0, 64, 32));
    RawImage& raw = w.Empty("raw", canvas, {0, 0}, {64, 32}).AddComponent<RawImage>();
    raw.SetTexture(sprite->page);
    raw.SetUvRect(Rect(0.5f, 0, 0.5f, 0.25f)); // the right half of the bottom quarter
    DrawList list;
    raw.Populate(list);
    ASSERT_EQ(list.batches().size(), 1u);
    const auto& v = list.batches()[0].vertices;
    // Corners: bottom-left, top-left, top-right, bottom-right.
    EXPECT_EQ(v[0].uv, Vector2(0.5f, 1.f));
    EXPECT_EQ(v[2].uv, Vector2(1.f, 0.75f));
    raw.SetNativeSize();
    EXPECT_EQ(raw.transform().sizeDelta(), Vector2(32, 8));
}

} // namespace
