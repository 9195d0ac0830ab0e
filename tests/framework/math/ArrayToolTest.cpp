/*
 * Compares the array helpers with results written out by hand on small integer arrays. The
 * rotations return a new array, while flip, mirror and exchange change the one they are given, so
 * those tests work on local copies of the shared sample.
 */
#include "framework/math/ArrayTool.h"

#include <gtest/gtest.h>

namespace {

using NoxUtils::Array2D;
using NoxUtils::ArrayTool;

// Not square on purpose of shape: a quarter turn makes it 3 by 2, and the two directions give
// different results.
const Array2D<int> TwoByThree{{1, 2, 3}, {4, 5, 6}};

TEST(ArrayTool, Rotate2DTurnsByQuarterTurnsInBothDirections) {
    struct Case {
        int degrees;
        Array2D<int> expected;
    };
    // Positive angles turn clockwise, so the first column 1, 4 becomes the first row 4, 1. Whole
    // turns drop out: 450 = 360 + 90 acts like 90.
    for (const auto& c : {
             Case{90, {{4, 1}, {5, 2}, {6, 3}}},
             Case{-270, {{4, 1}, {5, 2}, {6, 3}}},
             Case{-90, {{3, 6}, {2, 5}, {1, 4}}},
             Case{270, {{3, 6}, {2, 5}, {1, 4}}},
             Case{180, {{6, 5, 4}, {3, 2, 1}}},
             Case{-180, {{6, 5, 4}, {3, 2, 1}}},
             Case{360, TwoByThree},
             Case{0, TwoByThree},
             Case{450, {{4, 1}, {5, 2}, {6, 3}}},
         })
        EXPECT_EQ(ArrayTool::Rotate2D(TwoByThree, c.degrees), c.expected) << c.degrees;
}

TEST(ArrayTool, FourQuarterTurnsGiveTheArrayBackAndTurnsAreInverse) {
    Array2D<int> a = TwoByThree;
    for (int i = 0; i < 4; ++i) a = ArrayTool::Turn90d(a);
    EXPECT_EQ(a, TwoByThree);
    EXPECT_EQ(ArrayTool::Turn270d(ArrayTool::Turn90d(TwoByThree)), TwoByThree);
    EXPECT_EQ(ArrayTool::Turn180d(ArrayTool::Turn180d(TwoByThree)), TwoByThree);
}

TEST(ArrayTool, AnAngleThatIsNoQuarterTurnLeavesTheArrayAsItIs) {
    EXPECT_EQ(ArrayTool::Rotate2D(TwoByThree, 45), TwoByThree);
    EXPECT_TRUE(ArrayTool::Rotate2D(Array2D<int>{}, 90).empty());
}

TEST(ArrayTool, ARaggedArrayReadsMissingElementsAsDefaults) {
    Array2D<int> ragged{{1, 2, 3}, {4}};
    // The second row has no elements under 2 and 3, so zeros fill those places and the result is a
    // full 3 by 2.
    EXPECT_EQ(ArrayTool::Turn90d(ragged), (Array2D<int>{{4, 1}, {0, 2}, {0, 3}}));
}

TEST(ArrayTool, FlipMirrorAndDeepCopy) {
    Array2D<int> a = TwoByThree;
    // Copied before the in-place changes, so the last check shows that the copy shares no elements
    // with the original.
    Array2D<int> copy = ArrayTool::DeepCopyArray2D(a);
    ArrayTool::Flip2D(a);
    EXPECT_EQ(a, (Array2D<int>{{4, 5, 6}, {1, 2, 3}}));
    // Flip reverses the order of the rows and mirror reverses each row, which together equal a
    // half turn.
    ArrayTool::Mirror2D(a);
    EXPECT_EQ(a, (Array2D<int>{{6, 5, 4}, {3, 2, 1}}));
    EXPECT_EQ(copy, TwoByThree);
}

TEST(ArrayTool, DivideArrayCutsIntoPiecesWithAShorterLastOne) {
    std::vector<int> v{1, 2, 3, 4, 5, 6, 7};
    EXPECT_EQ(ArrayTool::DivideArray(v, 3), (std::vector<std::vector<int>>{{1, 2, 3}, {4, 5, 6}, {7}}));
    EXPECT_EQ(ArrayTool::DivideArray(v, 7).size(), 1u);
    EXPECT_TRUE(ArrayTool::DivideArray(std::vector<int>{}, 3).empty());
    ArrayTool::Exchange(v, 0, 6);
    // Index 99 is outside the seven elements, and the call must leave the first swap as it was.
    ArrayTool::Exchange(v, 0, 99);
    EXPECT_EQ(v.front(), 7);
    EXPECT_EQ(v.back(), 1);
}

} // namespace
