/*
 * Holds a four-channel float colour and its arithmetic. The operators work channel by channel,
 * alpha included, and let results leave 0..1; only ToRGBA32 brings them back into range, when it
 * packs the bytes.
 */
#pragma once
#include <cstdint>

namespace Engine {

// A colour with float channels in 0..1.
struct Color {
    // The default is opaque white, which leaves another colour unchanged when multiplied with it.
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }

    // From 8-bit channels, e.g. FromRGBA32(255, 200, 0).
    static constexpr Color FromRGBA32(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
    // Parses "#RRGGBB" or "#RRGGBBAA" (the '#' optional); false on bad input.
    static bool TryParseHtml(const char* text, Color& out);

    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // The alpha is scaled too: opaque white times 0.5 is a half-transparent grey.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    // Compares the floats exactly, with no tolerance.
    constexpr bool operator==(const Color&) const = default;

    // t is not clamped: a channel going from 0.2 to 0.6 with t = 1.5 ends at 0.2 + 0.4 * 1.5 =
    // 0.8.
    static constexpr Color Lerp(Color x, Color y, float t) { return x + (y - x) * t; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    uint32_t ToRGBA32() const;  // 0xRRGGBBAA with rounding and clamping
};

} // namespace Engine
