/*
 * Scalar helpers without state, several of which settle edge cases such as a zero gap, an empty
 * range or an empty list with a fixed result. Snapping and wrapping shift the value so that the
 * grid or range starts at 0, work there and shift back.
 */
#include "framework/math/MathTool.h"

#include "engine/math/Mathf.h"

#include <cmath>
#include <limits>

namespace NoxUtils {

float MathTool::Map(float x, float xMin, float xMax, float yMin, float yMax) {
    // The target range may run backwards: 2 taken from [0, 10] to [100, 0] gives 80.
    return (x - xMin) * (yMax - yMin) / (xMax - xMin) + yMin;
}

int MathTool::Map(int x, int xMin, int xMax, int yMin, int yMax) {
    float mapped = Map(static_cast<float>(x), static_cast<float>(xMin), static_cast<float>(xMax),
                       static_cast<float>(yMin), static_cast<float>(yMax));
    if (!std::isfinite(mapped)) return yMin; // an empty source range maps nowhere
    return static_cast<int>(Engine::Mathf::Round(mapped));
}

double MathTool::Lerp(double a, double b, double t) {
    if (t < 0 || t > 1) t = 0;
    return a + (b - a) * t;
}

int MathTool::GetNextPowerOfTwo(int v) {
    if (v <= 1) return 1;
    // The wider type lets the doubling pass the int range: a v above 2^30 ends at 2^31, which is
    // then held to the largest int.
    long long p = 1;
    while (p < v) p <<= 1;
    return p > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(p);
}

float MathTool::MapScaler(float v) {
    return v > 0 ? v + 1 : 1 / (std::fabs(v) + 1);
}

float MathTool::SnapTo(float x, float gap, float start) {
    if (gap == 0) return x;
    // With x = 7, gap = 5 and start = 1, 6 / 5 = 1.2 rounds to 1 and gives 6.
    return Engine::Mathf::Round((x - start) / gap) * gap + start;
}

float MathTool::SnapToFloor(float x, float gap, float start) {
    if (gap == 0) return x;
    return std::floor((x - start) / gap) * gap + start;
}

float MathTool::SnapToCeil(float x, float gap, float start) {
    if (gap == 0) return x;
    return std::ceil((x - start) / gap) * gap + start;
}

float MathTool::Wrap(float v, float min, float max) {
    if (max <= min) return 0;
    float range = max - min;
    float r = std::fmod(v - min, range);
    // fmod keeps the sign of the dividend: wrapping -1 into [0, 360) leaves -1, and adding the
    // range gives 359.
    if (r < 0) r += range;
    if (r >= range) r = 0; // a tiny negative remainder rounds up to the range itself
    return min + r;
}

int MathTool::Wrap(int v, int min, int max) {
    if (max <= min) return 0;
    // Widened because max − min can exceed an int when the bounds lie far apart.
    long long range = static_cast<long long>(max) - min;
    long long r = (static_cast<long long>(v) - min) % range;
    if (r < 0) r += range;
    return static_cast<int>(min + r);
}

float MathTool::Percent(float a, float b, float start) {
    if (a > b || b < start) return 1;
    if (a < start) return 0;
    return (a - start) / b;
}

float MathTool::Average(std::span<const float> values) {
    if (values.empty()) return std::numeric_limits<float>::quiet_NaN();
    float sum = 0;
    for (float v : values) sum += v;
    return sum / static_cast<float>(values.size());
}

int MathTool::Average(std::span<const int> values) {
    if (values.empty()) return 0;
    long long sum = 0;
    for (int v : values) sum += v;
    // The count is made signed, since dividing by an unsigned size would convert a negative sum to
    // a huge positive one. The division cuts towards zero: -3 and 0 average to -1.
    return static_cast<int>(sum / static_cast<long long>(values.size()));
}

} // namespace NoxUtils
