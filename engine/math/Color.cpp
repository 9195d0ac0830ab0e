/*
 * Turns hex colour text into a Color and packs a Color into one integer. Parsing writes to the
 * caller's colour only after every digit has passed, so bad input leaves it as it was.
 */
#include "engine/math/Color.h"

#include <cmath>
#include <cstring>

namespace Engine {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
uint8_t Channel(float v) {
    // Written as a negated test so that NaN gives 0 too, like zero and the negatives.
    if (!(v > 0)) return 0;
    if (v >= 1) return 255;
    // Rounds to the nearest step: 0.5 gives 127.5, which becomes 128.
    return static_cast<uint8_t>(std::lround(v * 255.f));
}
} // namespace

bool Color::TryParseHtml(const char* text, Color& out) {
    if (!text) return false;
    if (*text == '#') ++text;
    size_t n = std::strlen(text);
    if (n != 6 && n != 8) return false;
    uint8_t c[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < n; i += 2) {
        int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        c[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    out = FromRGBA32(c[0], c[1], c[2], c[3]);
    return true;
}

uint32_t Color::ToRGBA32() const {
    return (uint32_t(Channel(r)) << 24) | (uint32_t(Channel(g)) << 16) | (uint32_t(Channel(b)) << 8) |
           uint32_t(Channel(a));
}

} // namespace Engine
