/*
 * Checks the number formatting, parsing and rounding helpers, then rotations and matrix inverses.
 * The conversions are compared exactly, the rotations within a small tolerance.
 */
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(NumberText, DefaultFormsAndHalvesToEven) {
    EXPECT_EQ(ToText(30), "30");
    EXPECT_EQ(ToText(0.5f), "0.5");
    EXPECT_EQ(ToText(1.5e7f), "1.5E+07");
    EXPECT_EQ(ToText(0.00001f), "1E-05");
    EXPECT_EQ(ToText(123.25), "123.25");
    // A half goes to the even neighbour, so 2.5 and -2.5 move towards zero while 3.5 moves away
    // from it.
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
    EXPECT_EQ(Mathf::RoundToInt(-2.5f), -2);
    EXPECT_EQ(Mathf::Clamp(5, 10, 1), 1) << "an empty range gives its upper bound";
    int v = 0;
    // Spaces around a number are accepted, but the whole text has to be used up, so a trailing
    // letter fails.
    EXPECT_TRUE(TryParseInt(" 42 ", v));
    EXPECT_EQ(v, 42);
    EXPECT_FALSE(TryParseInt("4x", v));
    float f = 0;
    EXPECT_TRUE(TryParseFloat("1.25", f));
    EXPECT_EQ(f, 1.25f);
}

TEST(Rotations, EulerRoundTripAndPlaneInverse) {
    for (Vector3 e : {Vector3{0, 0, 90}, Vector3{10, 20, 30}, Vector3{0, 180, 0}, Vector3{45, 0, 270}}) {
        Vector3 back = Quaternion::Euler(e).eulerAngles();
        Quaternion a = Quaternion::Euler(e), b = Quaternion::Euler(back);
        // Different angle triples can describe one rotation, and so can a quaternion and its
        // negative. The two are therefore compared by the size of their dot product, which is 1
        // for equal rotations.
        float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
        EXPECT_NEAR(std::fabs(dot), 1.f, 1e-4f) << e.x << "," << e.y << "," << e.z;
    }
    Vector3 p = Quaternion::Euler(0, 0, 90) * Vector3{1, 0, 0};
    EXPECT_NEAR(p.x, 0, 1e-5f);
    EXPECT_NEAR(p.y, 1, 1e-5f);

    // A transform squashed to nothing in depth still maps canvas points back.
    Matrix4x4 m = Matrix4x4::TRS({100, 50, 0}, Quaternion::Euler(0, 0, 30), {0.5f, 0.5f, 0});
    // The point lies in the plane z = 0, so the zero depth scale loses nothing that would be
    // needed to find it again.
    Vector3 world = m.MultiplyPoint({20, -10, 0});
    Vector3 local = m.Inverse().MultiplyPoint(world);
    EXPECT_NEAR(local.x, 20, 1e-3f);
    EXPECT_NEAR(local.y, -10, 1e-3f);
}
