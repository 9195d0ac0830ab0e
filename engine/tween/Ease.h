#pragma once
#include <functional>

namespace Engine {

// The standard easing curves. Each maps the linear progress 0..1 of a tween to the
// eased progress (which Back and Elastic briefly carry outside 0..1).
// clang-format off
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on

// A tween's ease when none is set.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
// How far Back overshoots unless told otherwise.
inline constexpr float kDefaultOvershoot = 1.70158f;

// A hand-made ease: linear progress in, eased progress out.
using EaseCurve = std::function<float(float)>;

// Extra shape of the curves that have one: the overshoot of Back; the amplitude
// (at least 1) and period of Elastic, where a period of 0 means the usual one
// (0.3 for In and Out, 0.45 for InOut).
struct EaseShape {
    float overshoot = kDefaultOvershoot;
    float amplitude = 1;
    float period = 0;
};

float Evaluate(Ease ease, float t, EaseShape shape = {});

} // namespace Engine
