/*
 * Pins down the edge behaviour of the numeric helpers: wrapping, snapping, remapping, ratios and
 * averages. Where float and int overloads share a name, both are called, because they differ in
 * rounding and on empty input.
 */
#include "framework/math/MathTool.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace {

using NoxUtils::MathTool;

TEST(MathTool, WrapBringsValuesIntoTheHalfOpenRange) {
    struct Case {
        float v, min, max, expected;
    };
    // The maximum itself wraps to the minimum, so 4 in 0..4 gives 0. Going below wraps as often as
    // needed: -9 + 12 = 3. An empty or reversed range gives 0.
    for (auto c : {Case{-1, 0, 4, 3}, Case{5, 0, 4, 1}, Case{4, 0, 4, 0}, Case{-9, 0, 4, 3}, Case{7, 2, 2, 0},
                   Case{1, 3, 2, 0}, Case{2.5f, 1, 2, 1.5f}}) {
        EXPECT_FLOAT_EQ(MathTool::Wrap(c.v, c.min, c.max), c.expected)
            << c.v << " in " << c.min << ".." << c.max;
        // The int overload is compared for whole numbers alone; 2.5 would be cut to 2 by the cast
        // and no longer match.
        if (c.v == std::floor(c.v) && c.min == std::floor(c.min)) {
            EXPECT_EQ(MathTool::Wrap(int(c.v), int(c.min), int(c.max)), int(c.expected)) << c.v;
        }
    }
}

TEST(MathTool, SnappingRoundsHalvesToEvenAndFloorsAndCeils) {
    EXPECT_FLOAT_EQ(MathTool::SnapTo(2.5f, 1, 0), 2);
    EXPECT_FLOAT_EQ(MathTool::SnapTo(3.5f, 1, 0), 4);
    // The third argument shifts the grid to 1, 6, 11, so 7 snaps to 6.
    EXPECT_FLOAT_EQ(MathTool::SnapTo(7, 5, 1), 6);
    // A step of 0 means no grid, and the value comes back unchanged.
    EXPECT_FLOAT_EQ(MathTool::SnapTo(7.3f, 0, 1), 7.3f);
    EXPECT_FLOAT_EQ(MathTool::SnapToFloor(10.9f, 5, 1), 6);
    EXPECT_FLOAT_EQ(MathTool::SnapToCeil(6.1f, 5, 1), 11);
}

TEST(MathTool, PowersScalersMapsAndLerp) {
    for (auto [v, p] :
         std::vector<std::pair<int, int>>{{5, 8}, {8, 8}, {0, 1}, {-3, 1}, {1, 1}, {2, 2}, {1025, 2048}})
        EXPECT_EQ(MathTool::GetNextPowerOfTwo(v), p) << v;
    EXPECT_FLOAT_EQ(MathTool::MapScaler(1), 2);
    EXPECT_FLOAT_EQ(MathTool::MapScaler(-1), 0.5f);
    EXPECT_FLOAT_EQ(MathTool::MapScaler(0), 1);
    EXPECT_FLOAT_EQ(MathTool::Map(15.f, 10.f, 20.f, 0.f, 100.f), 50);
    EXPECT_FLOAT_EQ(MathTool::Map(30.f, 10.f, 20.f, 0.f, 100.f), 200); // not clamped
    // The int overload rounds halves to even; cutting off the fraction would give 7 in the second
    // case.
    EXPECT_EQ(MathTool::Map(1, 0, 4, 0, 10), 2);                       // 2.5 → 2
    EXPECT_EQ(MathTool::Map(3, 0, 4, 0, 10), 8);                       // 7.5 → 8
    EXPECT_DOUBLE_EQ(MathTool::Lerp(2, 4, 0.5), 3);
    // A t of 1.5 gives the start value, neither the end (4) nor an extrapolated 5.
    EXPECT_DOUBLE_EQ(MathTool::Lerp(2, 4, 1.5), 2);
}

TEST(MathTool, PercentAndAverages) {
    // The order is value, maximum, minimum, and the result stays within 0 and 1.
    EXPECT_FLOAT_EQ(MathTool::Percent(5, 10, 0), 0.5f);
    EXPECT_FLOAT_EQ(MathTool::Percent(11, 10, 0), 1);
    EXPECT_FLOAT_EQ(MathTool::Percent(1, 10, 2), 0);
    EXPECT_FLOAT_EQ(MathTool::Percent(5, 1, 2), 1);
    std::vector<float> f{1, 2, 4};
    std::vector<int> i{1, 2, 4};
    EXPECT_FLOAT_EQ(MathTool::Average(std::span<const float>(f)), 7.f / 3);
    EXPECT_EQ(MathTool::Average(std::span<const int>(i)), 2);
    // With no elements the float average is NaN, while the int one returns 0.
    EXPECT_TRUE(std::isnan(MathTool::Average(std::span<const float>())));
    EXPECT_EQ(MathTool::Average(std::span<const int>()), 0);
}

} // namespace
