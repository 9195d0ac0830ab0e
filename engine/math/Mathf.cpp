/*
 * Provides scalar float helpers and the conversions between numbers and text. Lerp, InverseLerp
 * and the angle helpers build on Clamp01 and Repeat and take their ranges from them. The text half
 * uses to_chars and from_chars, which ignore the C locale, and a failed parse leaves the caller's
 * value untouched.
 */
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace Engine::Mathf {

int ClampedAdd(int a, int b, int min, int max) {
    // Summed in 64 bits: 2147483647 + 1 with a max of 100 gives 100, where an int sum would
    // overflow.
    long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(sum < min ? min : sum > max ? max : sum);
}

// The max test comes last, so it wins in an empty range: Clamp(4, 5, 3) goes to 5 and then to 3.
// NaN fails both tests and comes back as NaN.
float Clamp(float value, float min, float max) {
    if (value < min) value = min;
    if (value > max) value = max;
    return value;
}
int Clamp(int value, int min, int max) {
    if (value < min) value = min;
    if (value > max) value = max;
    return value;
}
float Clamp01(float value) {
    return Clamp(value, 0.f, 1.f);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
float InverseLerp(float a, float b, float value) {
    // Equal ends would divide by zero, so they give 0.
    return a != b ? Clamp01((value - a) / (b - a)) : 0.f;
}
float MoveTowards(float current, float target, float maxDelta) {
    // Returning the target itself once it is within reach prevents overshooting and leaves no
    // rounding remainder.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}
float Repeat(float t, float length) {
    // floor makes negatives wrap upwards: Repeat(-90, 360) is -90 + 360 = 270. The clamp keeps
    // rounding errors inside 0..length.
    return Clamp(t - std::floor(t / length) * length, 0.f, length);
}
float PingPong(float t, float length) {
    // One period goes up and back down: with length 3, t = 4 gives 3 - |4 - 3| = 2.
    t = Repeat(t, length * 2.f);
    return length - std::fabs(t - length);
}
float DeltaAngle(float current, float target) {
    // Takes the short way round, in (-180, 180]: from 350 to 10, -340 repeats to 20; from 10 to
    // 350, 340 becomes -20.
    float d = Repeat(target - current, 360.f);
    if (d > 180.f) d -= 360.f;
    return d;
}
float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}
bool Approximately(float a, float b) {
    // The tolerance grows with the larger value; the epsilon term keeps it above zero when both
    // are near 0.
    return std::fabs(b - a) <
           std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::epsilon() * 8);
}
float Sign(float f) {
    return f >= 0 ? 1.f : -1.f;
}

double Round(double value) {
    return std::nearbyint(value);
} // default rounding mode: halves to even
float Round(float value) {
    return std::nearbyint(value);
}
int RoundToInt(float value) {
    return static_cast<int>(std::nearbyint(value));
}
int FloorToInt(float value) {
    return static_cast<int>(std::floor(value));
}
int CeilToInt(float value) {
    return static_cast<int>(std::ceil(value));
}

} // namespace Engine::Mathf

namespace Engine {

namespace {
// printf's %G follows the same rules as the runtime's general format ("G7"/"G15"),
// but printf honours the C locale; to_chars does not, so use it and fix the exponent.
std::string General(double value, int precision) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, precision);
    std::string s(buf, res.ptr);
    auto e = s.find('e');
    if (e == std::string::npos) return s;
    // "1.5e+07" → "1.5E+07"; the exponent keeps at least two digits.
    std::string mant = s.substr(0, e);
    char sign = s[e + 1];
    std::string digits = s.substr(e + 2);
    while (digits.size() > 2 && digits[0] == '0') digits.erase(0, 1);
    if (digits.size() < 2) digits = "0" + digits;
    return mant + "E" + sign + digits;
}
} // namespace

std::string ToText(float value) {
    // Seven digits hide the float's binary error: 0.1f widens to about 0.1000000015 and still
    // prints as "0.1".
    return General(static_cast<double>(value), 7);
}
std::string ToText(double value) {
    return General(value, 15);
}
std::string ToText(int value) {
    return std::to_string(value);
}
std::string ToText(long long value) {
    return std::to_string(value);
}

bool TryParseInt(const std::string& text, int& out) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    // from_chars accepts no leading plus sign, so it is skipped here.
    if (b < e && text[b] == '+') ++b;
    if (b == e) return false;
    int v = 0;
    auto r = std::from_chars(text.data() + b, text.data() + e, v);
    // The whole remaining text must be used up, so "12a" fails, as does a number too large for an
    // int.
    if (r.ec != std::errc() || r.ptr != text.data() + e) return false;
    out = v;
    return true;
}

bool TryParseFloat(const std::string& text, float& out) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    if (b < e && text[b] == '+') ++b;
    if (b == e) return false;
    float v = 0;
    auto r = std::from_chars(text.data() + b, text.data() + e, v);
    if (r.ec != std::errc() || r.ptr != text.data() + e) return false;
    out = v;
    return true;
}

} // namespace Engine
