/*
 * Turns a tween's linear progress into eased progress with closed-form curves. Evaluate is the
 * entry point: it answers both ends of the range itself, then picks a formula by the Ease value.
 * The helpers before it hold the curves that need more than one expression or serve several cases,
 * and some curves are other ones mirrored. Nothing here keeps state, so a result depends on the
 * arguments alone.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace Engine {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kHalfPi = kPi / 2;
constexpr float kTwoPi = kPi * 2;

// Four parabolas joined at height 1. Since d * d equals n, the first reaches n / (d * d) = 1 at t
// = 1 / d. The second is centred on 1.5 / d with its low point at 0.75 and is back at 1 after half
// a unit of 1 / d, because 0.25 + 0.75 = 1. The constants belong together: changing one opens a
// gap at a joint.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The elastic curves for an amplitude `a` (at least 1) and a period `p`: the phase
// shift `s` makes each start exactly at 0 and end exactly at 1.
float ElasticShift(float a, float p) {
    // asin takes nothing above 1, so callers raise the amplitude to at least 1 first. At a = 1 the
    // shift is a quarter period: 0.075 for a period of 0.3.
    return p / kTwoPi * std::asin(1 / a);
}

float InElastic(float t, float amplitude, float period) {
    float a = std::fmax(1.f, amplitude);
    t -= 1;
    return -(a * std::pow(2.f, 10 * t) * std::sin((t - ElasticShift(a, period)) * kTwoPi / period));
}

float OutElastic(float t, float amplitude, float period) {
    float a = std::fmax(1.f, amplitude);
    return a * std::pow(2.f, -10 * t) * std::sin((t - ElasticShift(a, period)) * kTwoPi / period) + 1;
}

// `period` counts in units of each half.
float InOutElastic(float t, float amplitude, float period) {
    // u runs from -1 to 1, so the wave grows up to the middle and dies away after it. At u = 0 the
    // sine is -1 / a, and both branches give 0.5.
    float a = std::fmax(1.f, amplitude);
    float u = 2 * t - 1;
    float wave = std::sin((u - ElasticShift(a, period)) * kTwoPi / period);
    if (u < 0) return -0.5f * a * std::pow(2.f, 10 * u) * wave;
    return 0.5f * a * std::pow(2.f, -10 * u) * wave + 1;
}

// Multiplies n - 1 times, so any n below 2 gives t itself.
float Pow(float t, int n) {
    float r = t;
    for (int i = 1; i < n; ++i) r *= t;
    return r;
}

// In, Out and InOut of a power curve t^n.
float InPow(float t, int n) {
    return Pow(t, n);
}
// The In curve turned end for end: t = 0.25 with n = 2 gives 1 - 0.5625 = 0.4375.
float OutPow(float t, int n) {
    return 1 - Pow(1 - t, n);
}
float InOutPow(float t, int n) {
    // Each half is a curve at double speed and half height, meeting at 0.5. For n = 3, t = 0.25
    // gives 0.0625 and t = 0.75 gives 0.9375.
    return t < 0.5f ? Pow(2 * t, n) / 2 : 1 - Pow(2 - 2 * t, n) / 2;
}
} // namespace

float Evaluate(Ease ease, float t, EaseShape shape) {
    // Every curve starts at 0 and ends at 1; saying so keeps the ends exact.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1 - std::cos(t * kHalfPi);
    case Ease::OutSine:
        return std::sin(t * kHalfPi);
    case Ease::InOutSine:
        return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
        return InPow(t, 2);
    case Ease::OutQuad:
        return OutPow(t, 2);
    case Ease::InOutQuad:
        return InOutPow(t, 2);
    case Ease::InCubic:
        return InPow(t, 3);
    case Ease::OutCubic:
        return OutPow(t, 3);
    case Ease::InOutCubic:
        return InOutPow(t, 3);
    case Ease::InQuart:
        return InPow(t, 4);
    case Ease::OutQuart:
        return OutPow(t, 4);
    case Ease::InOutQuart:
        return InOutPow(t, 4);
    case Ease::InQuint:
        return InPow(t, 5);
    case Ease::OutQuint:
        return OutPow(t, 5);
    case Ease::InOutQuint:
        return InOutPow(t, 5);
    case Ease::InExpo:
        // Close to t = 0 this is still 2^-10, about 0.001; the early return is what gives a true
        // 0.
        return std::pow(2.f, 10 * t - 10);
    case Ease::OutExpo:
        return 1 - std::pow(2.f, -10 * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
    case Ease::InCirc:
        // fmax keeps a negative value out of the square root, which would give NaN.
        return 1 - std::sqrt(std::fmax(0.f, 1 - t * t));
    case Ease::OutCirc:
        return std::sqrt(std::fmax(0.f, 1 - (t - 1) * (t - 1)));
    case Ease::InOutCirc:
        return t < 0.5f ? (1 - std::sqrt(std::fmax(0.f, 1 - 4 * t * t))) / 2
                        : (std::sqrt(std::fmax(0.f, 1 - (2 - 2 * t) * (2 - 2 * t))) + 1) / 2;
    case Ease::InBack: {
        float s = shape.overshoot;
        // Negative while t is below s / (s + 1), about 0.63 for the default overshoot: that is the
        // pull back before the start.
        return t * t * ((s + 1) * t - s);
    }
    case Ease::OutBack: {
        float s = shape.overshoot;
        float u = t - 1;
        return u * u * ((s + 1) * u + s) + 1;
    }
    case Ease::InOutBack: {
        float s = shape.overshoot * 1.525f;
        float u = 2 * t;
        if (u < 1) return u * u * ((s + 1) * u - s) / 2;
        u -= 2;
        return (u * u * ((s + 1) * u + s) + 2) / 2;
    }
    case Ease::InElastic:
        // A period of 0 or less picks the usual one, which also keeps the division by the period
        // valid.
        return InElastic(t, shape.amplitude, shape.period > 0 ? shape.period : 0.3f);
    case Ease::OutElastic:
        return OutElastic(t, shape.amplitude, shape.period > 0 ? shape.period : 0.3f);
    case Ease::InOutElastic:
        return InOutElastic(t, shape.amplitude, shape.period > 0 ? shape.period : 0.45f);
    case Ease::InBounce:
        return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value that is none of the enumerators; it plays as linear.
    return t;
}

} // namespace Engine
