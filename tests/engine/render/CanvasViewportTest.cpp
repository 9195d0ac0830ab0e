/*
 * Checks the mapping between the 1080 x 1920 canvas, whose origin is its centre with y up, and
 * output pixels, counted from the top left with y down. Fit picks the scale and bars that the
 * point and rectangle conversions then use.
 */
#include "engine/render/CanvasViewport.h"

#include <gtest/gtest.h>

using Engine::CanvasViewport;
using Engine::PixelRect;
using Engine::Rect;
using Engine::Vector2;

TEST(CanvasViewport, FitsTheCanvasWholeAndCentresItBetweenBars) {
    struct Case {
        int w, h;
        float scale, offsetX, offsetY;
    };
    // The tighter side sets the scale: for 1080 x 960 that is the height, 960 / 1920 = 0.5. The
    // canvas is then 540 pixels wide, leaving (1080 - 540) / 2 = 270 on each side.
    for (auto c :
         {Case{540, 960, 0.5f, 0, 0}, Case{1080, 1920, 1, 0, 0}, Case{1080, 960, 0.5f, 270, 0},
          Case{540, 1200, 0.5f, 0, 120}, Case{100, 100, 100 / 1920.f, (100 - 1080 * 100 / 1920.f) / 2, 0}}) {
        CanvasViewport v = CanvasViewport::Fit(c.w, c.h);
        EXPECT_FLOAT_EQ(v.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(v.offsetX, c.offsetX) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(v.offsetY, c.offsetY) << c.w << "x" << c.h;
    }
}

TEST(CanvasViewport, MapsTheCentreToTheMiddleAndUpToTheTop) {
    CanvasViewport v = CanvasViewport::Fit(1080, 960); // bars left and right
    EXPECT_EQ(v.CanvasToPixel({0, 0}), Vector2(540, 480));
    EXPECT_EQ(v.CanvasToPixel({-540, 960}), Vector2(270, 0));   // top-left corner of the canvas
    EXPECT_EQ(v.CanvasToPixel({540, -960}), Vector2(810, 960)); // bottom-right
    // The last point lies outside the canvas: points are not clamped, so they survive the round
    // trip.
    for (Vector2 p : {Vector2{0, 0}, Vector2{-123.5f, 456.25f}, Vector2{540, -960}, Vector2{-700, 1000}}) {
        Vector2 back = v.PixelToCanvas(v.CanvasToPixel(p));
        EXPECT_NEAR(back.x, p.x, 1e-3) << p.x << "," << p.y;
        EXPECT_NEAR(back.y, p.y, 1e-3) << p.x << "," << p.y;
    }
}

TEST(CanvasViewport, PixelRectanglesTakeThePixelsWhoseCentresAreInside) {
    CanvasViewport v = CanvasViewport::Fit(540, 960);
    EXPECT_EQ(v.canvasPixels(), (PixelRect{0, 0, 540, 960}));
    EXPECT_EQ(v.CanvasToPixelRect(Rect(0, 0, 100, 100)), (PixelRect{270, 430, 50, 50}));
    // Neighbours that share an edge share no pixel.
    PixelRect left = v.CanvasToPixelRect(Rect(-101, 0, 100.6f, 50)),
              right = v.CanvasToPixelRect(Rect(-0.4f, 0, 80, 50));
    // The shared edge at -0.4 falls on pixel 269.8, between the centres 269.5 and 270.5, so the
    // left one ends and the right one starts at 270.
    EXPECT_EQ(left.x + left.w, right.x);
    // Off the output it is clamped, and it can be empty.
    EXPECT_EQ(v.CanvasToPixelRect(Rect(-2000, -2000, 4000, 4000)), (PixelRect{0, 0, 540, 960}));
    EXPECT_TRUE(v.CanvasToPixelRect(Rect(2000, 0, 10, 10)).empty());
    // Half a unit covers 270 to 270.25, which contains no pixel centre.
    EXPECT_TRUE(v.CanvasToPixelRect(Rect(0, 0, 0.5f, 100)).empty());
}
