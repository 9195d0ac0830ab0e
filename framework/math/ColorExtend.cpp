/*
 * Converts colours to and from hexadecimal text, channel by channel on a 0 to 255 scale; parsing
 * falls back to the caller's colour when the text cannot be read.
 */
#include "framework/math/ColorExtend.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <fmt/format.h>
#include <spdlog/spdlog.h>

namespace NoxUtils {

namespace {
int Channel(float c) {
    // Clamping keeps each channel to two digits: 1.2 becomes 306 and is held to 255.
    return static_cast<int>(std::clamp(Engine::Mathf::Round(c * 255.f), 0.f, 255.f));
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

std::string ColorExtend::ToHex(Engine::Color color) {
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", Channel(color.r), Channel(color.g), Channel(color.b),
                       Channel(color.a));
}

Engine::Color ColorExtend::FromHex(Engine::Color color, std::string_view hex) {
    std::string_view digits = hex.starts_with('#') ? hex.substr(1) : hex;
    std::string padded(digits.substr(0, 8));
    // Missing digits become F, so "00FF00" reads as opaque green and empty text as opaque white.
    padded.resize(8, 'F');
    float channels[4];
    for (int i = 0; i < 4; ++i) {
        int hi = HexDigit(padded[2 * i]), lo = HexDigit(padded[2 * i + 1]);
        // The cut to eight digits above hides any extra ones, so the uncut length is tested here.
        if (hi < 0 || lo < 0 || digits.size() > 8) {
            spdlog::warn("FromHex: \"{}\" is not a colour of up to eight hexadecimal digits; colour kept",
                         hex);
            return color;
        }
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

} // namespace NoxUtils
