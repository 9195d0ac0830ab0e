#pragma once
#include <span>

namespace NoxUtils {

// Scalar mapping, snapping, wrapping and averaging. Roundings take halves to the even neighbour.
class MathTool {
public:
    // x taken from [xMin, xMax] to [yMin, yMax] linearly, not clamped.
    static float Map(float x, float xMin, float xMax, float yMin, float yMax);
    // The float form, rounded.
    static int Map(int x, int xMin, int xMax, int yMin, int yMax);
    // a + (b − a) t, where a t outside [0, 1] counts as 0.
    static double Lerp(double a, double b, double t);
    // The smallest power of two ≥ v (v itself when it is one); 1 for v ≤ 0.
    static int GetNextPowerOfTwo(int v);
    // A signed value as a scale factor: v + 1 above 0, 1 / (|v| + 1) otherwise (1 → 2, −1 → 0.5).
    static float MapScaler(float v);
    // x on the grid start + k·gap (x itself when gap is 0): nearest, floor and ceiling.
    static float SnapTo(float x, float gap, float start = 0);
    static float SnapToFloor(float x, float gap, float start = 0);
    static float SnapToCeil(float x, float gap, float start = 0);
    // v wrapped into [min, max); 0 when max ≤ min.
    static float Wrap(float v, float min, float max);
    static int Wrap(int v, int min, int max);
    // 1 when a > b or b < start, 0 when a < start, otherwise (a − start) / b.
    static float Percent(float a, float b, float start = 0);
    // Not-a-number for no values.
    static float Average(std::span<const float> values);
    // Whole division; 0 for no values.
    static int Average(std::span<const int> values);
};

} // namespace NoxUtils
