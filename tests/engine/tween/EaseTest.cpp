/*
 * Checks the easing curves by value and by shape. A table pins sample points to fixed numbers, and
 * further tests hold the two ends of the listed curves, the halfway point of the in-outs, the
 * mirror relation between in and out, and the effect of the optional shape parameters. The tests
 * keep no state between them: they pass Evaluate a curve, a time from 0 to 1 and sometimes
 * parameters, and compare the float that comes back.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

namespace {
using Engine::Ease;
using Engine::Evaluate;

// The check of both ends loops over this list, so a curve added to Ease is covered there only once
// it is listed here too.
constexpr Ease kAll[] = {
    Ease::Linear,      Ease::InSine,    Ease::OutSine,    Ease::InOutSine,    Ease::InQuad,   Ease::OutQuad,
    Ease::InOutQuad,   Ease::InCubic,   Ease::OutCubic,   Ease::InOutCubic,   Ease::InQuart,  Ease::OutQuart,
    Ease::InOutQuart,  Ease::InQuint,   Ease::OutQuint,   Ease::InOutQuint,   Ease::InExpo,   Ease::OutExpo,
    Ease::InOutExpo,   Ease::InCirc,    Ease::OutCirc,    Ease::InOutCirc,    Ease::InBack,   Ease::OutBack,
    Ease::InOutBack,   Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,
    Ease::InOutBounce,
};

TEST(Ease, KnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // An in-out row follows from its in and out rows at twice the pace: InOutQuad at 0.25 is
    // InQuad(0.5) / 2 = 0.125, and at 0.75 it is 0.5 + OutQuad(0.5) / 2 = 0.875. InOutBack is the
    // exception: it dips to -0.0996818, deeper than half of InBack's -0.0876975.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InSine, 0.5f, 0.29289322f},
        {Ease::OutSine, 0.5f, 0.70710678f},
        {Ease::InOutSine, 0.25f, 0.14644661f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.6f, 0.2f},
        {Ease::OutCirc, 0.4f, 0.8f},
        {Ease::InOutCirc, 0.3f, 0.1f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::InOutBack, 0.75f, 1.0996818f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutBounce, 0.25f, 0.47265625f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.75f, 0.97265625f},
        {Ease::OutBounce, 0.9f, 0.988125f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease) << " at " << c.t;
}

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndInOutsMeetHalfway) {
    for (Ease e : kAll) {
        // The ends are compared exactly, not within a tolerance, so that a finished tween lands on
        // its end value. A bare power of two would fail here: 2^(10t - 10) still gives about 0.001
        // at 0.
        EXPECT_EQ(Evaluate(e, 0), 0.f) << static_cast<int>(e);
        EXPECT_EQ(Evaluate(e, 1), 1.f) << static_cast<int>(e);
    }
    for (Ease e : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutQuint,
                   Ease::InOutExpo, Ease::InOutCirc, Ease::InOutBack, Ease::InOutElastic, Ease::InOutBounce})
        EXPECT_NEAR(Evaluate(e, 0.5f), 0.5f, 1e-5f) << static_cast<int>(e);
}

TEST(Ease, OutIsTheMirrorOfIn) {
    const std::pair<Ease, Ease> pairs[] = {
        {Ease::InSine, Ease::OutSine},       {Ease::InQuad, Ease::OutQuad},
        {Ease::InCubic, Ease::OutCubic},     {Ease::InExpo, Ease::OutExpo},
        {Ease::InCirc, Ease::OutCirc},       {Ease::InBack, Ease::OutBack},
        {Ease::InElastic, Ease::OutElastic}, {Ease::InBounce, Ease::OutBounce},
    };
    // Turning the in curve by half a turn gives the out curve. For Quad at 0.6, In(0.4) = 0.16, so
    // Out(0.6) must be 0.84.
    for (auto [in, out] : pairs)
        for (float t : {0.1f, 0.33f, 0.6f, 0.85f})
            EXPECT_NEAR(Evaluate(out, t), 1 - Evaluate(in, 1 - t), 1e-5f)
                << static_cast<int>(out) << " at " << t;
}

TEST(Ease, ShapeParametersChangeTheCurve) {
    // Back without overshoot is a plain cubic.
    for (float t : {0.2f, 0.5f, 0.8f}) {
        // The in curve is t * t * ((s + 1) * t - s) for overshoot s, which leaves t * t * t when s
        // is 0.
        EXPECT_NEAR(Evaluate(Ease::OutBack, t, {.overshoot = 0}), Evaluate(Ease::OutCubic, t), 1e-6f);
        EXPECT_NEAR(Evaluate(Ease::InBack, t, {.overshoot = 0}), Evaluate(Ease::InCubic, t), 1e-6f);
    }
    // A larger overshoot dips further below zero.
    EXPECT_LT(Evaluate(Ease::InBack, 0.3f, {.overshoot = 3}), Evaluate(Ease::InBack, 0.3f));
    // A longer elastic period swings fewer times: at 0.5 the usual out-elastic is above 1,
    // with period 0.6 it is still on its first rise.
    EXPECT_NE(Evaluate(Ease::OutElastic, 0.5f, {.period = 0.6f}), Evaluate(Ease::OutElastic, 0.5f));
    EXPECT_GT(Evaluate(Ease::OutElastic, 0.05f, {.amplitude = 2}), Evaluate(Ease::OutElastic, 0.05f));
}

} // namespace
