/*
 * Checks geometry, colour and hierarchy helpers against small cases worked out by hand. The Math3d
 * tests pass literal points and compare the answers, mostly through one tolerance helper, so they
 * need no engine world. The colour test turns colours into hex text and back. The child-sorting
 * test builds a real hierarchy and runs a frame, because one of the two ways to destroy children
 * takes effect when the frame is stepped.
 */
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "framework/math/ColorExtend.h"
#include "framework/math/Math3d.h"
#include "framework/math/TranformExtend.h"

#include <string>

#include <gtest/gtest.h>

namespace {

using Engine::Vector2;
using Engine::Vector3;
using NoxUtils::Math3d;

// Compares by component with a tolerance of 1e-4, since slopes and rotations leave rounding
// errors. The label names the failing case, as several calls share one test.
void ExpectNear(Vector3 a, Vector3 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-4) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4) << what;
}

TEST(Math3d, SegmentsMeetOnlyWhereBothReach) {
    EXPECT_TRUE(Math3d::IsLineLineIntersection({0, 0}, {2, 2}, {0, 2}, {2, 0}));
    EXPECT_FALSE(Math3d::IsLineLineIntersection({0, 0}, {1, 1}, {0, 4}, {4, 0})); // lines meet at (2, 2)
    EXPECT_FALSE(Math3d::IsLineLineIntersection({0, 0}, {1, 0}, {0, 1}, {1, 1})); // parallel
    ExpectNear(Math3d::LineLineIntersectionPoint({0, 0, 0}, {2, 2, 0}, {0, 2, 0}, {2, 0, 0}), {1, 1, 0},
               "crossing");
    // A vertical line has no finite slope, so it is tried as the first segment and then as the
    // second. Here x = 1 meets y = x at (1, 1).
    ExpectNear(Math3d::LineLineIntersectionPoint({1, -1, 0}, {1, 3, 0}, {0, 0, 0}, {2, 2, 0}), {1, 1, 0},
               "A vertical");
    ExpectNear(Math3d::LineLineIntersectionPoint({0, 0, 0}, {2, 2, 0}, {1, -1, 0}, {1, 3, 0}), {1, 1, 0},
               "B vertical");
    // The zero vector stands for no crossing. The lines y = x and y = 4 - x meet at (2, 2), but
    // the first segment ends at (1, 1).
    ExpectNear(Math3d::LineLineIntersectionPoint({0, 0, 0}, {1, 1, 0}, {0, 4, 0}, {4, 0, 0}), {0, 0, 0},
               "too short");
    ExpectNear(Math3d::LineLineIntersectionPoint({1, 0, 0}, {1, 2, 0}, {3, 0, 0}, {3, 2, 0}), {0, 0, 0},
               "both vertical");
    ExpectNear(Math3d::LineLineIntersectionPoint({0, 0, 0}, {1, 1, 0}, {0, 1, 0}, {1, 2, 0}), {0, 0, 0},
               "parallel");
}

TEST(Math3d, ProjectionsOnLinesAndSegments) {
    ExpectNear(Math3d::GetNormalPointOnLine({3, 4, 0}, {0, 0, 0}, {10, 0, 0}), {3, 0, 0}, "foot");
    // Takes a point on the line, a direction and then the point to project. The offset (5, 0, 2)
    // has length 2 along z, which gives (0, 1, 2).
    ExpectNear(Math3d::ProjectPointOnLine({0, 1, 0}, {0, 0, 1}, {5, 1, 2}), {0, 1, 2}, "on line");
    // The answer is 0 between the ends, 1 before the first end and 2 past the second.
    EXPECT_EQ(Math3d::PointOnWhichSideOfLineSegment({0, 0, 0}, {4, 0, 0}, {2, 1, 0}), 0);
    EXPECT_EQ(Math3d::PointOnWhichSideOfLineSegment({0, 0, 0}, {4, 0, 0}, {-1, 1, 0}), 1);
    EXPECT_EQ(Math3d::PointOnWhichSideOfLineSegment({0, 0, 0}, {4, 0, 0}, {6, 0, 0}), 2);
    ExpectNear(Math3d::ProjectPointOnLineSegment({0, 0, 0}, {4, 0, 0}, {2, 3, 0}), {2, 0, 0}, "inside");
    // A foot outside the segment is pulled to the nearer end: x = -2 becomes 0, and x = 9 below
    // becomes 4.
    ExpectNear(Math3d::ProjectPointOnLineSegment({0, 0, 0}, {4, 0, 0}, {-2, 3, 0}), {0, 0, 0}, "before");
    ExpectNear(Math3d::ProjectPointOnLineSegment({0, 0, 0}, {4, 0, 0}, {9, 3, 0}), {4, 0, 0}, "beyond");
    EXPECT_TRUE(Math3d::IsInsideLine({4, 4, 0}, {0, 0, 0}, 2, 4));
    EXPECT_FALSE(Math3d::IsInsideLine({1, 1, 1}, {0, 0, 0}, {2, 2, 0}));
}

TEST(Math3d, RotationAboutAPointAndTheDiscMapping) {
    // Angles are in degrees. The offset from the pivot, (1, 0, 0), turns into (-1, 0, 0), and
    // adding the pivot back gives the origin.
    ExpectNear(Math3d::RotateRound({2, 0, 0}, {1, 0, 0}, {0, 1, 0}, 180), {0, 0, 0}, "half turn");
    ExpectNear(Math3d::RotateRound({1, 0, 0}, {0, 0, 0}, {0, 0, 1}, 90), {0, 1, 0}, "quarter about z");
    // The square's corner has length of about 1.41 and must land on the unit circle, while the
    // middle of an edge stays where it is.
    Vector2 corner = Math3d::SquareToCircle({1, 1});
    EXPECT_NEAR(corner.magnitude(), 1, 1e-5);
    Vector2 edge = Math3d::SquareToCircle({1, 0});
    EXPECT_NEAR(edge.x, 1, 1e-6);
    EXPECT_NEAR(edge.y, 0, 1e-6);
}

TEST(ColorExtend, HexRoundTripsAndPadsShortText) {
    using NoxUtils::ColorExtend;
    EXPECT_EQ(ColorExtend::ToHex(Engine::Color::white()), "FFFFFFFF");
    // Half of 255 is 127.5, which is written as 128, or 80 in hex. Alpha comes last.
    EXPECT_EQ(ColorExtend::ToHex({1, 0.5f, 0, 0}), "FF800000");
    // Six digits carry no alpha, so the colour comes out opaque.
    Engine::Color red = ColorExtend::FromHex({}, "FF0000");
    EXPECT_EQ(red, Engine::Color(1, 0, 0, 1));
    Engine::Color c = ColorExtend::FromHex({}, "#3366CC80");
    EXPECT_EQ(ColorExtend::ToHex(c), "3366CC80");
    Engine::Color kept{0.1f, 0.2f, 0.3f, 0.4f};
    // Text that is not hex, or is too long, hands back the colour passed first, so callers choose
    // their own fallback.
    EXPECT_EQ(ColorExtend::FromHex(kept, "zz00"), kept);
    EXPECT_EQ(ColorExtend::FromHex(kept, "112233445566"), kept);
}

TEST(TranformExtend, SortsChildrenByNameAndFindsEnds) {
    using NoxUtils::TranformExtend;
    Engine::Runtime rt;
    auto& root = Engine::GameObject::Create("Root");
    for (const char* name : {"b", "C", "a", "c"}) Engine::GameObject::Create(name, &root);
    auto names = [&] {
        std::string s;
        for (int i = 0; i < root.transform().childCount(); ++i)
            s += root.transform().GetChild(i)->gameObject().name();
        return s;
    };
    TranformExtend::SortChildrenByName(root.transform());
    // Letters are compared without case first and lower case wins a tie; ordering by character
    // code would give "Cabc".
    EXPECT_EQ(names(), "abcC");
    TranformExtend::SortChildrenByName(root.transform(), true);
    EXPECT_EQ(names(), "Ccba");
    EXPECT_EQ(TranformExtend::GetFirstChild(root.transform())->gameObject().name(), "C");
    EXPECT_EQ(TranformExtend::GetLastChild(root.transform())->gameObject().name(), "a");

    TranformExtend::DestroyChildren(root.transform());
    EXPECT_EQ(root.transform().childCount(), 4); // at the end of the frame
    // The destroyed children stay in the list until a frame is stepped, so code that counts them
    // in the same frame still sees 4.
    rt.Step(1.f / 60);
    EXPECT_EQ(root.transform().childCount(), 0);
    EXPECT_EQ(TranformExtend::GetLastChild(root.transform()), nullptr);
    EXPECT_EQ(TranformExtend::GetFirstChild(root.transform()), nullptr);
    Engine::GameObject::Create("x", &root);
    // The immediate form takes the child out at once, so no frame is stepped before the count.
    TranformExtend::DestroyChildrenImmediate(root.transform());
    EXPECT_EQ(root.transform().childCount(), 0);
}

} // namespace
